#pragma once

#include <QSet>
#include <QString>

namespace generation {

// The state of a generation run, shared by the run and every file writer. There
// is one per process, kept by the run engine, so it outlives the generation
// window: the run sets the identity and the options before it calls the
// writers, the framework keeps the per-file part, and the error log the
// counters. A new run resets what it needs; everything else keeps its value
// until then (the counters stay on screen after a run).
struct RunState
{
    // ---- identity of the run, set before the writers
    QString Exerc;       // exercise year, four digits (CADCLI.MEXER)
    QString Mes;         // reference month, two digits; empty in a planning run
    QString MesAno;      // Mes + the last two digits of Exerc ("0116"): suffix of monthly file names
    QString CodENTIDADE; // entity number, decimal without leading zeros
    QString DataINI;     // first day of the month, "01/03/2016"
    QString DataFIM;     // last day of the month, "31/03/2016"
    QString VarDataINI;  // first day of the period, "01.03.2016" (the period edits when shown)
    QString VarDataFIM;  // last day of the period, "31.03.2016"
    QString CodMunic;    // the municipality's court code
    QString ContaTce;    // "S": bank accounts come from the court-format columns
    QString PathTXT;     // output folder of the run, ending in "/"
    QString ArqZIP;      // archive name without extension ("BALANCETE_03", "PPA_LDO_LOA")
    QString DescrANX;    // "ANEXO I" or "ANEXO II"
    QString LOGNOMEEMP;  // the entity as the entity list shows it
    QString TIPOGERACAO; // " Arquivos Gerados: " + the generation type + ";"

    // ---- options of CADCLI, read at every run ("1" is on)
    bool vbCheckZipar = false;              // TCEQV_ZIPAR: zip the folder, delete the text files
    bool vbCheckGerarPlanoConta = false;    // TCEQV_PLANOCONTA: journal keys, PCT and LNC records
    bool vbCheckDotacao = false;            // TCEQV_DOTACAO: old allocation columns in OPS and AOP
    bool vbCheckFazReg93 = false;           // TCEQV_REGAOC: AOC records 91 to 93
    bool vbCheckGerarLicitacao = false;     // TCEQV_LICITACAO: procurement files with records
    bool vbCheckFornecedorContrato = false; // TCEQV_FORNCONTRATO: read, used by no writer
    int ComboDescrExtra = 0;                // TCEQV_EXTRA: description EXT writes (0, 1 or 2)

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
