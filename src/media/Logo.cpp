/*
 * Moves the phone's bitmap, data object "bmp" in slot 0, through the Datenobjekt link layer.
 * Writing hex-encodes the bytes and sends them in blocks. Reading takes the reply from the link's
 * Text2, then cuts it, decodes it and saves it to a file. Deleting removes the object. Each call
 * reports on Module1's status line.
 */
#include "media/Logo.h"

#include "common/Datei.h"
#include "common/Dialoge.h"
#include "link/Datenobjekt.h"
#include "link/LinkAnzeige.h"
#include "link/Module1.h"

namespace {

const QString Typ = QStringLiteral("bmp");
constexpr int Platz = 0;
// 352 hex digits per block, so each block carries 176 bytes at two digits per byte.
constexpr int ZiffernJeBlock = 2 * 176;

// Resets the status and the progress bar; the link may have no display, so Anzeige is checked
// first.
void Fertig()
{
    Module1::Status_Setzen(QStringLiteral("Fertig."));
    if (Module1::Link().Anzeige)
        Module1::Link().Anzeige->Fortschritt_Setzen(0, 0);
}

}  // namespace

bool Logo_Schreiben(const QByteArray& daten)
{
    const QStringList bloecke = Datenobjekt::Bloecke_Schneiden(Datenobjekt::Hex_Kodieren(daten), ZiffernJeBlock);
    if (!Datenobjekt::Objekt_Schreiben(Typ, Platz, bloecke, Datenobjekt::Fortschritt::NachBlock,
                                       QStringLiteral("Schreibe Bitmap...")))
        return false;
    Module1::Status_Setzen(QStringLiteral("Fertig."));
    return true;
}

bool Logo_Lesen(const QString& ziel)
{
    Module1::Verbindung& L = Module1::Link();
    Module1::Status_Setzen(QStringLiteral("Lese Bitmap vom Handy..."));
    // Both texts are cleared so that only this read's reply is parsed below.
    L.Text1.clear();
    L.Text2.clear();
    if (!Datenobjekt::Objekt_Lesen(Typ, Platz))
        return false;
    const QString antwort = L.Text2;
    // A reply the cuts leave without a whole number of bytes is as good as none.
    const std::optional<QString> hex =
        antwort.size() < Logo_KurzeAntwort ? std::nullopt : Datenobjekt::Antwort_Schneiden(antwort, Datenobjekt::KommaSchnitt);
    const std::optional<QByteArray> bytes = hex ? Datenobjekt::Hex_Dekodieren(*hex) : std::nullopt;
    if (!bytes || bytes->isEmpty()) {
        MsgBox(QStringLiteral("Keine Bitmap gefunden!"));
        Fertig();
        return false;
    }
    if (!Datei_Sichern(ziel, *bytes)) {
        Schreibfehler_Melden();
        return false;
    }
    return true;
}

bool Logo_Loeschen()
{
    Module1::Status_Setzen(QStringLiteral("Lösche Bitmap im Handy..."));
    Module1::Link().Text1.clear();
    if (!Datenobjekt::Objekt_Loeschen(Typ, Platz))
        return false;
    Module1::Status_Setzen(QStringLiteral("Fertig."));
    return true;
}
