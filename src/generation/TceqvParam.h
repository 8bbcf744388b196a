#pragma once

#include <QString>

namespace generation {

// The last screen of the generation window, kept in "TCEQVPARAM.INI" in the
// data folder (section TCEQV). A confirmed run writes it; the window reads it
// back when it opens, and four configuration windows read the entity position.
struct TceqvParam
{
    QString CAMINHO;      // output folder (EdtLocal)
    QString EDTORGAO;     // organ code
    QString EDTUNIDADE;   // unit code
    int COMBOTIPO = 1;    // generation type position (monthly when missing)
    int COMBOMES = 0;     // month position (-1 when none)
    int COMBOTIPOENT = 0; // entity position (-1 when none)

    // The file's path: CaminhoDB("D") + "TCEQVPARAM.INI" (whatever the case
    // of an existing file's name).
    static QString path();
    // The settings as the file holds them; each missing key gives its default.
    static TceqvParam read();
    // Writes the six keys. Throws platform::FileError when it cannot.
    void write() const;
};

} // namespace generation
