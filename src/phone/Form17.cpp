/*
 * Manages the phone's network lists in three views: networks the phone knows (MSFlexGrid6, from
 * AT^SPLM), numbered preferred-network slots (MSFlexGrid7, from AT^SPLR) and networks in range
 * (L1, from AT+COPS=?). Reading the known networks also fills the Betreiber map from code to name
 * and then reads the preferred list, so preferred entries get names only for codes read that way.
 * Adding or removing a preferred network sends AT^SPLW only after Platz_Wie_Gezeigt has confirmed
 * the slot still holds what the grid shows, and the preferred list is reread after each such send.
 * Header clicks sort each view.
 */
#include "phone/Form17.h"

#include "ui_Form17.h"

#include "common/Dialoge.h"
#include "common/Platzierung.h"
#include "common/Spaltenkopf.h"
#include "link/Module1.h"
#include "phone/Anzeigehilfen.h"
#include "phone/Netze.h"

#include <QAction>
#include <QCloseEvent>
#include <QHeaderView>
#include <QPointer>
#include <QStyle>
#include <algorithm>

using namespace Module1;

namespace {

// Key under which Platzierung keeps this window's place.
const Platzierung::Schluessel Platz{QStringLiteral("Netze"), 0, 0, -1, -1, false};
// Shown in the code column of a free preferred slot; netzdazu and Platz_Wie_Gezeigt read it as no
// code.
const QString Leer = QStringLiteral("EMPTY");

// Sets up a read-only grid where one whole row can be selected at a time. The Tag property holds
// the sort direction: empty means the next header click sorts ascending.
void Gitter_Einrichten(QTableWidget* gitter, const QStringList& spalten, const QList<int>& twips)
{
    gitter->setColumnCount(static_cast<int>(spalten.size()));
    gitter->setHorizontalHeaderLabels(spalten);
    // A column is never narrower than its heading ("Index" gets 400 twips).
    for (int i = 0; i < twips.size(); ++i)
        gitter->setColumnWidth(i, std::max(Platzierung::Pixel(twips.at(i)), Spaltenkopf_Breite(gitter->horizontalHeader(), i)));
    gitter->verticalHeader()->hide();
    gitter->verticalHeader()->setDefaultSectionSize(20);
    gitter->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gitter->setSelectionBehavior(QAbstractItemView::SelectRows);
    gitter->setSelectionMode(QAbstractItemView::SingleSelection);
    gitter->horizontalHeader()->setSectionsClickable(true);
    gitter->horizontalHeader()->setHighlightSections(false);
    gitter->setProperty("Tag", QString());
}

// Appends a row with one item per given cell. Every caller passes a full row, so item() on these
// rows finds an item in each column.
void Zeile_Anhaengen(QTableWidget* gitter, const QStringList& zellen)
{
    const int zeile = gitter->rowCount();
    gitter->insertRow(zeile);
    for (int spalte = 0; spalte < zellen.size(); ++spalte)
        gitter->setItem(zeile, spalte, new QTableWidgetItem(zellen.at(spalte)));
}

// A missing item reads as empty text instead of being dereferenced.
QString Zelle(const QTableWidget* gitter, int zeile, int spalte)
{
    const QTableWidgetItem* item = gitter->item(zeile, spalte);
    return item ? item->text() : QString();
}

// The selected network row, -1 when none is selected.
int Gewaehlte_Zeile(const QTableWidget* gitter)
{
    // With whole-row single selection at most one row is listed; the first is taken.
    const QModelIndexList zeilen = gitter->selectionModel()->selectedRows();
    return zeilen.isEmpty() ? -1 : zeilen.first().row();
}

}  // namespace

Form17::Form17() : Werkzeugfenster(Platz), ui(std::make_unique<Ui::Form17>())
{
    ui->setupUi(this);
    SSTab1 = ui->SSTab1;
    Toolbar1[0] = ui->Toolbar1_0;
    Toolbar1[1] = ui->Toolbar1_1;
    Toolbar8 = ui->Toolbar8;
    MSFlexGrid6 = ui->MSFlexGrid6;
    MSFlexGrid7 = ui->MSFlexGrid7;
    L1 = ui->L1;
    Label17 = ui->Label17;
    Label34 = ui->Label34;
    // Index 0 is an empty icon, so a Netzstatus_Bild of 0 means no lamp; indexes 1 to 3 are the
    // green, yellow and red lamps.
    ImageList1 = {QIcon(), Lampe_Malen(QColor(0, 170, 0)), Lampe_Malen(QColor(240, 200, 0)),
                  Lampe_Malen(QColor(210, 0, 0))};

    Gitter_Einrichten(MSFlexGrid6, {QStringLiteral("MCCMNC"), QStringLiteral("Netzname"), QStringLiteral("Land")},
                      {800, 1785, 1785});
    Gitter_Einrichten(MSFlexGrid7,
                      {QStringLiteral("Index"), QStringLiteral("MCCMNC"), QStringLiteral("Netzname"),
                       QStringLiteral("Land")},
                      {400, 800, 1785, 1785});
    // Design widths of the in-range list in twips, converted to pixels like the grid widths.
    const int spalten[] = {1125, 1440, 1440};
    for (int i = 0; i < 3; ++i)
        L1->setColumnWidth(i, Platzierung::Pixel(spalten[i]));
    L1->header()->setSectionsClickable(true);

    // Both toolbars get the same reload action. The lambda passes the toolbar's index, which picks
    // the known-networks read (0) or the in-range scan (1).
    for (int i = 0; i < 2; ++i) {
        QAction* knopf = Toolbar1[i]->addAction(style()->standardIcon(QStyle::SP_BrowserReload),
                                                QStringLiteral("Einlesen "));
        knopf->setObjectName(QStringLiteral("Einlesen"));
        connect(Toolbar1[i], &QToolBar::actionTriggered, this, [this, i](QAction* a) { Toolbar1_ButtonClick(i, a); });
    }
    // Toolbar8_ButtonClick tells the two actions apart by object name, so the names here and the
    // checks there must match.
    QAction* dazu = Toolbar8->addAction(style()->standardIcon(QStyle::SP_ArrowRight), QString());
    dazu->setObjectName(QStringLiteral("dazu"));
    dazu->setToolTip(QStringLiteral("Netz zu 'bevorzugte Netze' hinzufügen"));
    QAction* raus = Toolbar8->addAction(style()->standardIcon(QStyle::SP_TrashIcon), QString());
    raus->setObjectName(QStringLiteral("raus"));
    raus->setToolTip(QStringLiteral("Netz aus 'bevorzugte Netze' entfernen"));
    connect(Toolbar8, &QToolBar::actionTriggered, this, &Form17::Toolbar8_ButtonClick);

    // On a header click the grids sort through Gitter_Sortieren, each with its own direction
    // toggle; the list always sorts ascending.
    connect(MSFlexGrid6->horizontalHeader(), &QHeaderView::sectionClicked, this, &Form17::MSFlexGrid6_Click);
    connect(MSFlexGrid7->horizontalHeader(), &QHeaderView::sectionClicked, this, &Form17::MSFlexGrid7_Click);
    connect(L1->header(), &QHeaderView::sectionClicked, this, &Form17::L1_ColumnClick);

    Platzieren();
}

Form17::~Form17() = default;

Form17* Form17::Instanz() { return Einzelfenster_Holen<Form17>([] { return new Form17(); }); }

bool Form17::Geladen() { return !Einzelfenster<Form17>().isNull(); }

void Form17::Toolbar1_ButtonClick(int index, QAction*)
{
    // The Aktion object stays alive for the whole read, including the reread of the preferred list
    // that LIESNETZE starts.
    Aktion aktion;
    if (index == 0)
        LIESNETZE();
    else if (index == 1)
        REICHWEITE();
}

void Form17::Toolbar8_ButtonClick(QAction* button)
{
    Aktion aktion;
    if (button->objectName() == QLatin1String("dazu"))
        netzdazu();
    else if (button->objectName() == QLatin1String("raus"))
        netzweg();
}

void Form17::LIESNETZE()
{
    // Emptied first, so a failed send or a reply without ^SPLM: leaves no stale rows.
    MSFlexGrid6->setRowCount(0);
    // The count belongs to the rows on show.
    Label17->setText(QStringLiteral("Dem Telefon bekannte Netze:"));
    Link().Text2.clear();
    Status_Setzen(QStringLiteral("Lese bekannte Netze ein..."));
    if (!Befehl_Senden(QStringLiteral("AT^SPLM"), true))
        return;
    const QString antwort = Link().Text2;
    if (!antwort.contains(QLatin1String("^SPLM:")))
        return;
    for (const Betreibereintrag& e : SPLM_Antwort_Zerlegen(antwort)) {
        // The map is never cleared. Codes from earlier reads keep their names, and a repeated code
        // takes the newest name.
        Betreiber.insert(e.Code, e.Name);
        Zeile_Anhaengen(MSFlexGrid6, {e.Code, e.Name, Land_Zum_Code(e.Code)});
    }
    // The preferred list is read only after a good known-networks reply, so its names come from
    // the map just filled.
    LIESBEVORZUGTENETZE();
}

void Form17::LIESBEVORZUGTENETZE()
{
    MSFlexGrid7->setRowCount(0);
    Link().Text2.clear();
    Status_Setzen(QStringLiteral("Lese Speicherplätze bevorzugte Netze ein..."));
    // Asks for the slot range first and then reads exactly that range; if the range cannot be
    // parsed, the grid stays empty.
    if (!Befehl_Senden(QStringLiteral("AT^SPLR=?"), true))
        return;
    const std::optional<Platzbereich> bereich = SPLR_Bereich_Lesen(Link().Text2);
    if (!bereich)
        return;

    Link().Text2.clear();
    Status_Setzen(QStringLiteral("Lese bevorzugte Netze ein..."));
    // The range bounds go into the command as the reply gave them; for example, first 1 and last 8
    // give AT^SPLR=1,8.
    if (!Befehl_Senden(QStringLiteral("AT^SPLR=") + bereich->Erster + QLatin1Char(',') + bereich->Letzter, true))
        return;
    const QString antwort = Link().Text2;
    if (!antwort.contains(QLatin1String("^SPLR:")))
        return;
    for (const Bevorzugtes_Netz& p : SPLR_Antwort_Zerlegen(antwort)) {
        // An empty code is a free slot, shown as Leer with no name or country. A code missing from
        // Betreiber shows an empty name.
        if (p.Code.isEmpty())
            Zeile_Anhaengen(MSFlexGrid7, {p.Index, Leer, QString(), QString()});
        else
            Zeile_Anhaengen(MSFlexGrid7, {p.Index, p.Code, Betreiber.value(p.Code), Land_Zum_Code(p.Code)});
    }
    Zeitmeter_Nullen();
    Status_Setzen(QStringLiteral("Fertig."));
    // The count is written only here, after both lists were read; any failure leaves the heading
    // without a number.
    Label17->setText(QStringLiteral("Dem Telefon bekannte Netze (%1):").arg(MSFlexGrid6->rowCount()));
}

// Copies the selected known network's code into the selected preferred slot, then rereads the
// preferred list.
void Form17::netzdazu()
{
    const int netz = Gewaehlte_Zeile(MSFlexGrid6);
    if (netz < 0) {
        MsgBox(QStringLiteral("Kein Netz ausgewählt, was kopiert werden soll!"), Dialoge::Symbol::Kritisch);
        return;
    }
    const int platz = Gewaehlte_Zeile(MSFlexGrid7);
    if (platz < 0) {
        MsgBox(QStringLiteral("Keinen Platz ausgewählt, in den kopiert werden soll!"), Dialoge::Symbol::Kritisch);
        return;
    }
    // An occupied slot needs a Ja, and the dialog defaults to Nein; a free slot is written without
    // asking.
    if (Zelle(MSFlexGrid7, platz, 1) != Leer &&
        MsgBox(QStringLiteral("Soll der Eintrag '") + Zelle(MSFlexGrid7, platz, 2) +
                   QStringLiteral("' wirklich überschrieben werden?"),
               Dialoge::Symbol::Kritisch, Dialoge::Tasten::JaNein, Dialoge::Antwort::Nein) != Dialoge::Antwort::Ja)
        return;
    // The slot is checked on the phone just before writing; on a mismatch the row is updated and
    // nothing is sent.
    if (!Platz_Wie_Gezeigt(platz))
        return;
    // Refused or lost, the write may still have changed the slot: the list shows what the phone holds.
    Befehl_Senden(
        QStringLiteral("AT^SPLW=") + Zelle(MSFlexGrid7, platz, 0) + QLatin1Char(',') + Zelle(MSFlexGrid6, netz, 0), true);
    LIESBEVORZUGTENETZE();
}

void Form17::netzweg()
{
    const int platz = Gewaehlte_Zeile(MSFlexGrid7);
    if (platz < 0) {
        MsgBox(QStringLiteral("Kein bevorzugtes Netz ausgewählt, was gelöscht werden soll!"),
               Dialoge::Symbol::Kritisch);
        return;
    }
    if (!Platz_Wie_Gezeigt(platz))
        return;
    // AT^SPLW with the slot index alone and no code removes the entry here; the list is reread
    // whatever the result.
    Befehl_Senden(QStringLiteral("AT^SPLW=") + Zelle(MSFlexGrid7, platz, 0), true);
    LIESBEVORZUGTENETZE();
}

// Reads the one slot shown in row zeile from the phone. Returns true only when its code equals the
// row's code, with Leer counting as no code.
bool Form17::Platz_Wie_Gezeigt(int zeile)
{
    // Only what the user saw is written over or removed: the handset may have changed the slot.
    const QString index = Zelle(MSFlexGrid7, zeile, 0);
    // Cleared so the parse below sees only this reply.
    Link().Text2.clear();
    if (!Befehl_Senden(QStringLiteral("AT^SPLR=") + index + QLatin1Char(',') + index, true))
        return false;
    std::optional<QString> code;
    // Indexes are compared as numbers, so the reply and the grid may format the index differently.
    for (const Bevorzugtes_Netz& p : SPLR_Antwort_Zerlegen(Link().Text2))
        if (p.Index.toInt() == index.toInt())
            code = p.Code;
    // If the reply holds no entry with this index, the slot's state is unknown, so nothing is
    // written.
    if (!code) {
        MsgBox(QStringLiteral("Ob der Platz %1 frei ist, konnte nicht gelesen werden. Es wurde nichts geschrieben.")
                   .arg(index),
               Dialoge::Symbol::Kritisch);
        return false;
    }
    const QString gezeigt = Zelle(MSFlexGrid7, zeile, 1);
    // Example: the row shows EMPTY and the phone reports no code, so both sides are empty and the
    // write may go ahead. If the row shows a code but the phone now reports none, the row becomes
    // EMPTY and false is returned.
    if (*code == (gezeigt == Leer ? QString() : gezeigt))
        return true;
    // The row shows what the phone holds.
    MSFlexGrid7->item(zeile, 1)->setText(code->isEmpty() ? Leer : *code);
    MSFlexGrid7->item(zeile, 2)->setText(Betreiber.value(*code));
    MSFlexGrid7->item(zeile, 3)->setText(Land_Zum_Code(*code));
    MsgBox(QStringLiteral("Der Eintrag wurde im Handy verändert und nicht geändert."), Dialoge::Symbol::Kritisch);
    return false;
}

void Form17::REICHWEITE()
{
    // Old entries are removed first, so a failed scan leaves the list empty.
    L1->clear();
    Link().Text2.clear();
    Status_Setzen(QStringLiteral("Lese Netze in Reichweite ein (10-20 Sekunden)..."));
    if (!Befehl_Senden(QStringLiteral("AT+COPS=?"), true))
        return;
    const QString antwort = Link().Text2;
    if (!antwort.contains(QLatin1String("+COPS:")))
        return;
    for (const Netz_In_Reichweite& n : COPS_Liste_Zerlegen(antwort)) {
        auto* zeile = new QTreeWidgetItem(L1);
        zeile->setText(0, Netzstatus_Text(n.Status));
        if (const int bild = Netzstatus_Bild(n.Status))
            zeile->setIcon(0, ImageList1.at(bild));
        zeile->setText(1, n.Langname);
        zeile->setText(2, Land_Zum_Code(n.Code));
    }
    // A column chosen by an earlier header click keeps the new list sorted the same way; only a
    // non-negative column is used.
    if (m_L1Spalte >= 0)
        L1->sortItems(m_L1Spalte, Qt::AscendingOrder);
    // A state with its lamp is shown whole: the column grows to it, never below its design width.
    const int statusbreite = L1->columnWidth(0);
    L1->resizeColumnToContents(0);
    L1->setColumnWidth(0, std::max(statusbreite, L1->columnWidth(0)));
    Status_Setzen(QStringLiteral("Fertig."));
    Zeitmeter_Nullen();
}

void Form17::MSFlexGrid6_Click(int spalte) { Gitter_Sortieren(MSFlexGrid6, spalte); }

void Form17::MSFlexGrid7_Click(int spalte) { Gitter_Sortieren(MSFlexGrid7, spalte); }

void Form17::L1_ColumnClick(int spalte)
{
    // Remembered so that the next scan sorts by this column too.
    m_L1Spalte = spalte;
    L1->sortItems(spalte, Qt::AscendingOrder);
}

// Sorts a grid by copying every cell's text into a list, sorting it with Zeilen_Sortieren and
// writing the texts back into the same items.
void Form17::Gitter_Sortieren(QTableWidget* gitter, int spalte)
{
    // One direction per grid, whichever column is clicked.
    const bool aufsteigend = gitter->property("Tag").toString().isEmpty();
    // Toggles the direction: the first click sorts ascending and sets Tag to j, and the next click
    // on any column sorts descending and clears it.
    gitter->setProperty("Tag", aufsteigend ? QStringLiteral("j") : QString());
    QVector<QStringList> zeilen;
    for (int z = 0; z < gitter->rowCount(); ++z) {
        QStringList zellen;
        for (int s = 0; s < gitter->columnCount(); ++s)
            zellen << Zelle(gitter, z, s);
        zeilen << zellen;
    }
    Zeilen_Sortieren(zeilen, spalte, aufsteigend);
    for (int z = 0; z < zeilen.size(); ++z)
        for (int s = 0; s < gitter->columnCount(); ++s)
            gitter->item(z, s)->setText(zeilen.at(z).at(s));
    // The selection is by row number and would now point at a different network, which netzdazu or
    // netzweg would then act on.
    gitter->clearSelection();
}
