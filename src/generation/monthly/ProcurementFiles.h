#pragma once

#include "generation/framework/WriterQuery.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <utility>

namespace platform {
class ClientDataSet;
}

// What the nine procurement files of the monthly return share (DMR, ABL, RPL,
// HBL, JGL, HML, PRL, ARP, DSI): the processes of the month, the process key,
// the lot, the item number, the supplier's document, the entity's address,
// a process's first publication, a supplier's first certificate of each kind,
// and the rows of a set query taken process by process.
//
// The processes of the month are those of the run's entity with "Comp" 3,
// homologated (DTHOM) in the run's month and year and inside the run's
// period, that have final items: rows of CADPRO_FINAL with SUBEM "1", joined
// to the proposal of their last session and to the process's item. The
// fragments below are the fixed texts of those joins and conditions; their
// values are the bound :EMPRESA, :MES, :ANO, :INICIO and :FIM of
// `monthParams`.
namespace generation {

class WriterContext;
struct RunContext;

namespace procurement {

// The final items of a process joined to their proposal (P), the process's
// item (L), its number (C) and the process (D). F is CADPRO_FINAL.
#define QV_LIC_FINAIS                                                                                                  \
    "FROM CADPRO_FINAL F "                                                                                             \
    "JOIN CADPRO_PROPOSTA P ON P.NUMLIC = F.NUMLIC AND P.SESSAO = F.ULT_SESSAO AND P.CODIF = F.CODIF "                 \
    "AND P.ITEMP = F.ITEMP "                                                                                           \
    "JOIN CADPROLIC L ON L.NUMLIC = F.NUMLIC AND L.ITEM = P.ITEM "                                                     \
    "JOIN CADLICITACAO C ON C.NUMLIC = F.NUMLIC "                                                                      \
    "JOIN CADLIC D ON D.NUMLIC = F.NUMLIC "

// A process (D) of the month: concluded, homologated in the month, year and
// period, of the entity.
#define QV_LIC_DO_MES                                                                                                  \
    "D.COMP = '3' AND D.DTHOM IS NOT NULL AND EXTRACT(MONTH FROM D.DTHOM) = :MES "                                     \
    "AND EXTRACT(YEAR FROM D.DTHOM) = :ANO AND D.DTHOM BETWEEN :INICIO AND :FIM AND D.EMPRESA = :EMPRESA "

// The numbers (NUMLIC) of the processes of the month.
#define QV_LIC_PROCESSOS_DO_MES "SELECT F.NUMLIC " QV_LIC_FINAIS "WHERE F.SUBEM = '1' AND " QV_LIC_DO_MES

// The first three columns of a query of processes, by which it is ordered
// ("ORDER BY 1, 2, 3"): the year and the number of the process number, then
// the process.
#define QV_LIC_ORDEM_PROCESSO                                                                                          \
    "SUBSTRING(C.PROCLIC FROM 8 FOR 2) AS ANOPROC, SUBSTRING(C.PROCLIC FROM 1 FOR 6) AS NUMPROC, D.NUMLIC"

// The values bound to the fragments: the entity, month, year and period of the run.
SqlParams monthParams(const RunContext& run);

// Whether items are numbered by the grouped item number (CADPROLIC.ITEM_AG)
// rather than by the proposal's (CADPRO_FINAL.ITEMP): PARAMCOPRAS row 1's
// AGRUPACAO, trimmed, is "1" (null counts as "1"); no row numbers by ITEMP.
bool FazAgrupamentoItens(WriterContext& ctx);

// The process key of the records: "NNNNNN/AA" gives the year 20AA and the
// number NNNNNN (written zero-padded on its twelve digits).
struct ProcessKey
{
    QString exercicioLicitacao;     // four digits; "0000" when the number has no year
    QString nroProcessoLicitatorio; // the digits of characters 1 to 6
};

// The process keys of one file: a process number without two digits in
// characters 8 and 9 is logged once per process (naming it) and written with
// a zero year; the file goes on.
class ProcessKeys
{
public:
    ProcessKey of(WriterContext& ctx, const QString& ProcLic, const QString& NumLic);

private:
    QSet<QString> m_logged;
};

// The key without logging: `valid` false when the year is not two digits.
std::pair<ProcessKey, bool> parseProcLic(const QString& ProcLic);

// The lot: characters 5 to 8 of the proposal's lot text, "1" when empty.
QString nroLote(const QString& LoteLic);

// The supplier's document: type 1 for a person (DESFOR.CODTIP 2), 2 for a
// company (1), else 3; the number the digits of INSMF for types 1 and 2, of
// the supplier's code for type 3.
QString tipoDocumento(const QVariant& CODTIP);
QString nroDocumento(const QVariant& CODTIP, const QString& INSMF, const QString& CODIF);

// The entity's address as the procurement files write it for the people they
// report (TABEMPRESA: street, district, city (NOME), state, postal code,
// telephone, e-mail (CONTATO)).
struct EntityAddress
{
    QString Endereco;
    QString Bairro;
    QString Nome;
    QString uf;
    QString cep;
    QString fone;
    QString contato;
};
EntityAddress enderecoEntidade(WriterContext& ctx);

// The rows of a set query ordered by a key column first, taken key by key: a
// writer reads its detail rows once for all processes and merges them with
// its main rows by the key.
class RowGroups
{
public:
    RowGroups(platform::ClientDataSet& rows, const QString& keyColumn);
    // Positions the rows on the key's first row; its row count (0: none).
    int seek(const QString& key);

private:
    platform::ClientDataSet& m_rows;
    QHash<QString, std::pair<int, int>> m_ranges; // first recNo and count
};

// A process's first publication: the earliest DTPUB of its PUBLICLIC rows,
// the lowest CODPUBL among equals, so that every run writes the same date.
struct Publication
{
    QDate DtPub;
    QString TipoPubl;
};
QHash<QString, Publication> firstPublications(WriterContext& ctx);

// A supplier's first certificate of a kind (in the order of DOCNUMCRC).
struct Certificate
{
    QString DocNumCrc; // digits only
    QDate DataEmiCrc;
    QDate DataFim;
};
// The certificates of the suppliers of the month's processes (bidders and
// winners), by supplier code and kind ("01" to "05").
class Certificates
{
public:
    explicit Certificates(WriterContext& ctx);
    Certificate of(const QString& CodIf, const char* kind) const;

private:
    QHash<QString, Certificate> m_first; // CodIf + "|" + kind
};

} // namespace procurement
} // namespace generation
