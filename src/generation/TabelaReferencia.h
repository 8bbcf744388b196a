#pragma once

#include <QString>

namespace platform {
class ClientDataSet;
}

namespace generation {

// The codes of one of the court's reference tables (a data-packet file of the
// reference-table folder with a text column `Codigo`). The writers ask for a
// code once per record, so the codes of a file are kept after the first
// reading and read again only when the file changed (its time or size).
class TabelaReferencia
{
public:
    // Whether `valor` occurs, exactly (case and blanks count), as `Codigo` of
    // the file at `path`. The file is read through `dataset`, which holds its
    // rows afterwards whenever it had to be read. A missing or unreadable
    // file throws platform::FileError.
    static bool contemCodigo(platform::ClientDataSet& dataset, const QString& path, const QString& valor);

    // Forgets every file read (tests that rewrite a file within the same
    // instant).
    static void esquecer();
};

} // namespace generation
