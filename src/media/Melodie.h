#pragma once
#include <QByteArray>

// The user melody in the phone: data object "mid" in slot 0, sent in blocks of 176 bytes.

// Larger files are refused before anything is sent.
constexpr qint64 Melodie_Hoechstgroesse = 5000;
// A read reply shorter than this is probably an empty melody.
constexpr int Melodie_KurzeAntwort = 133;

// Deletes the phone's melody, then sends the bytes; "Fertig." at the end. False when a step
// failed: a failed delete is told by the link; a failed upload after it by one message that
// the phone now holds no melody.
bool Melodie_Schreiben(const QByteArray& daten);
// Asks the phone for its melody; afterwards the communication log holds the reply.
bool Melodie_Lesen();
bool Melodie_Loeschen();
