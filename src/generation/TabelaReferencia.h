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

    // The court's file `nome` in the folder of the court's tables (CaminhoDB
    // "TD", from "KLAV.INI"), whatever the case of its letters.
    static QString caminho(const QString& nome);
};

// A generation run's hold on the court's tables: while one exists, the folder
// of the tables is read from the settings once and each table's codes are
// read once, without looking at the file again for every code asked (a run
// asks for several codes per record). The run does not expect the tables to
// change under it; the next run reads them anew. Scopes nest; the outermost
// one decides.
class TabelasDaExecucao
{
public:
    TabelasDaExecucao();
    ~TabelasDaExecucao();
    TabelasDaExecucao(const TabelasDaExecucao&) = delete;
    TabelasDaExecucao& operator=(const TabelasDaExecucao&) = delete;
};

} // namespace generation
