#pragma once

#include <QSet>
#include <QString>

namespace generation {

// What a generation run accumulates while it writes, shared by the run and
// every file writer: the stop flag, the file under way, the error counters and
// the marks writers leave for later writers. What the run is about (exercise,
// month, entity, folder, options) is the RunContext, derived once. There is
// one per process, kept by the run engine, so it outlives the generation
// window: a new run resets what it needs; everything else keeps its value
// until then (the counters stay on screen after a run).
struct RunState
{
    // Stop flag: set by the window's "Fechar" (or its close), cleared when a run
    // starts. Once set, the writer under way is abandoned at its next step,
    // no later file is started, and the run ends packing and recording nothing.
    bool Fechar = false;

    // ---- the file being written
    QString NomeARQ;          // file name without extension, set by the writer
    QString Arq;              // NomeARQ + ".TXT"
    QString DescrREG;         // record type being generated ("10 – Órgãos")
    int Seq = 1;              // sequence number of the next line
    int QtdLinha = 0;         // lines written to the file, trailer included
    int QtdErros = 0;         // errors logged for the file
    QString TipoERRO;         // status of the last problem logged: "ERRO", "ADVERTENCIA" or empty
    bool Advertencia = false; // the next problem logged is a warning
    QString VsLinha;          // the last line written
    QString DescrARQ;         // the file-choice item matched for the file
    int Qtd = 0;              // position of that item
    QString VsSelect;         // query text of the procurement writers

    // ---- run counters, kept by the error log
    int ErrosGeral = 0;   // errors of the run
    int ErroIgnorado = 0; // problems not logged again

    // What writers of the run noted for later writers (WriterContext::mark).
    QSet<QString> marks;
};

} // namespace generation
