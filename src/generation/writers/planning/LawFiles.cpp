/*
 * Builds the law files of the planning return: LPP, LDO and LOC. Each writer opens its queries
 * through the WriterContext, reports missing or wrong values with ctx.error or ctx.warning and
 * writes fixed-width lines through RecordLine. In each file, record 10 carries a law's number and
 * date and record 11 its publication medium and date. LPP follows each passed plan law with the
 * alteration in force on 1 January. LDO adds the fiscal goals and the bimonthly revenue goals,
 * checks their sum against the total-revenue goal it read first, and is the only writer that
 * checks for the law texts and attaches them.
 */
#include "app/Funcoes.h"
#include "generation/framework/WriterContext.h"
#include "generation/writers/Writers.h"
#include "generation/writers/planning/PlanningSupport.h"
#include "generation/writers/planning/RecordLine.h"
#include "platform/Errors.h"
#include "platform/files/FileLookup.h"
#include "platform/files/ProgramInfo.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>

// The law files of the planning return: the multi-year plan's law and its
// alteration in force (LPP), the budget-guidelines law with its fiscal and
// bimonthly goals (LDO) and the budget law (LOC).
namespace generation::writers {

using generation::planning::col;
using generation::planning::quoted;

namespace {

// Only the first six characters of the law go out, matching the six-digit number field of record
// 10; passed plan laws come in law-code order.
constexpr WriterQuery kLeiPPA{
    "kLeiPPA", "SELECT SUBSTRING(LEI FROM 1 FOR 6) AS NROLEIPPA, DTLEI AS DATALEIPPA, VEICPUBL AS DESCMEIOPPA, "
               "DTPUBL AS DATAPUBLEIPPA "
               "FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'PPA' ORDER BY CODLEI"};

// The alteration of the plan in force from 1 January: the highest law of that day.
constexpr WriterQuery kAlteracaoPPA{"kAlteracaoPPA",
                                    "SELECT FIRST 1 LEI, DTLEI, VEICPUBL, DTPUBL FROM PPA_CADASTRO "
                                    "WHERE MODULO = 'ALT' AND TIPO_LANC = 'AL' AND VIGINI = :VIGINI ORDER BY LEI DESC"};

// The passed LDO laws, cut to six characters in the same way and in law-code order.
constexpr WriterQuery kLeiLDO{
    "kLeiLDO", "SELECT SUBSTRING(LEI FROM 1 FOR 6) AS NROLDO, DTLEI AS DATALDO, VEICPUBL AS DESCMEIOLDO, "
               "DTPUBL AS DATAPUBLEILDO "
               "FROM PPA_CADASTRO WHERE MODULO = 'LDO' AND TIPO_LANC = 'NV' ORDER BY CODLEI"};

// Each fiscal-goal line with its description and a null value read as 0; LdoWriter picks the lines
// it needs by their exact description text.
constexpr WriterQuery kMetasFiscais{"kMetasFiscais",
                                    "SELECT ESP, COALESCE(VCRRA, 0) AS VCRRA FROM LDO_META ORDER BY ID"};

// Each row holds the six bimonthly goals of one entry for the exercise, read below as BIM01 to
// BIM06.
constexpr WriterQuery kMetasBimestrais{
    "kMetasBimestrais",
    "SELECT BIM01, BIM02, BIM03, BIM04, BIM05, BIM06 FROM LDO_METASBIM WHERE ANO = :ANO ORDER BY ID"};

// The budget-law parameters, with a null supplementation percentage read as 0; only the current
// row is ever used.
constexpr WriterQuery kParamOrc{
    "kParamOrc", "SELECT LEI AS NLOA, DTLEI AS DATALOA, LOCAL_PUBLICACAO AS DESCMEIOLOA, DTPUBLICACAO AS DATAPUBLOA, "
                 "COALESCE(PERCE, 0) AS PERC FROM PARAMORC"};

// The publication medium's fixed code of the planning layouts.
const QString kMeioPublicacao = QStringLiteral("4");

// The LDO checks reuse these plan-law correction paths for number, date and publication date.
const QString kCorrigirLeiPPA = QStringLiteral("Módulo PPA/LDO > Lei do PPA > Campo Lei");
const QString kCorrigirDataLeiPPA = QStringLiteral("Módulo PPA/LDO > Lei do PPA > Campo Data da Lei");
const QString kCorrigirPublicacaoPPA = QStringLiteral("Módulo PPA/LDO > Lei do PPA > Campo Data de Publicação");

// A publication date that is missing or still to come cannot be reported.
bool publicationInvalid(const platform::ClientDataSet& data, const char* column)
{
    // Today's date itself is accepted; only an invalid date or one later than today fails.
    const QDate date = data.fieldByName(QString::fromLatin1(column)).asDate();
    return !date.isValid() || date > QDate::currentDate();
}

// Records 20 and 21: the alteration of the plan in force, as the database keeps it.
void writeAlteration(WriterContext& ctx, const platform::ClientDataSet& alteracao)
{
    // An empty alteration number goes out as six zeros instead of being reported; nothing in this
    // function raises an error, and both dates pass through dateOrZeros.
    const QString lei = col(alteracao, "LEI");
    RecordLine(ctx)
        .literal(QStringLiteral("20"))
        .number(app::Empty(lei) ? QStringLiteral("000000") : lei, 6, QStringLiteral("Número Lei Alteração PPA"))
        .literal(dateOrZeros(col(alteracao, "DTLEI")))
        .blanks(296)
        .write();
    RecordLine(ctx)
        .literal(QStringLiteral("21"))
        .number(kMeioPublicacao, 2, QString())
        .text(col(alteracao, "VEICPUBL"), 300, QStringLiteral("Meio de Publicação Alteração PPA"))
        .literal(dateOrZeros(col(alteracao, "DTPUBL")))
        .write();
}

// The texts of the three laws go to the court with the files, as documents
// the user puts in the run's folder: "LDO", "LOA" and "PPA", the
// municipality's code in three digits, the year's last two digits, ".doc".
// A missing one is a warning; a present one goes into the archive. On a developer's machine (the marker file beside
// the program) the missing ones are made as placeholders first.
void checkLawDocuments(WriterContext& ctx)
{
    // For municipality 45 and an exercise ending in 26 the suffix is 04526, so the documents
    // sought in PathTXT are LDO04526.doc, LOA04526.doc and PPA04526.doc.
    const QString sufixo = app::StrZero(ctx.run().CodMunic, 3) + app::Right(ctx.run().Exerc, 2);
    const QStringList leis = {QStringLiteral("LDO"), QStringLiteral("LOA"), QStringLiteral("PPA")};
    const auto documento = [&](const QString& lei) {
        return platform::lookupFile(ctx.run().PathTXT, lei + sufixo + QStringLiteral(".doc"));
    };

    // The marker file's presence is the only switch; each missing document is created holding the
    // five bytes "Teste", and a file that cannot be opened or fully written throws FileError,
    // which ends the check.
    if (QFileInfo::exists(platform::lookupFile(platform::programDir(), QStringLiteral("jorvanedebug.crc")))) {
        for (const QString& lei : leis) {
            const QString path = documento(lei);
            // exists is also true for a directory, so a directory with a document's name gets no
            // placeholder, and the second loop then warns about it because it attaches only
            // regular files.
            if (QFileInfo::exists(path))
                continue;
            QFile placeholder(path);
            if (!placeholder.open(QIODevice::WriteOnly) || placeholder.write("Teste", 5) != 5)
                throw platform::FileError(QStringLiteral("Não foi possível criar o arquivo ") + path +
                                          QStringLiteral(": ") + placeholder.errorString());
        }
    }
    for (const QString& lei : leis) {
        const QString path = documento(lei);
        // Each document found is passed to ctx.attach; a missing one gives a single warning that
        // names it in upper-case .DOC form, and writing goes on.
        if (QFileInfo(path).isFile()) {
            ctx.attach(path);
            continue;
        }
        ctx.warning(QStringLiteral("Arquivo ") + quoted(lei + sufixo + QStringLiteral(".DOC")) +
                        QStringLiteral(" da ") + lei,
                    QStringLiteral("Deve-se apresentar juntamente com estes arquivos os textos das leis que traduzam a "
                                   "Lei do ") +
                        lei + u'.',
                    QStringLiteral("O Vinculo deste arquivo deve ser feito manualmente pelo usuário."));
    }
}

} // namespace

namespace {

// Writes records 10 and 11 for each passed plan law, each pair followed by records 20 and 21 of
// the alteration in force.
class LppWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth{318}; }
    void write(WriterContext& ctx) override;
};

void LppWriter::write(WriterContext& ctx)
{
    ctx.beginRecordType(QStringLiteral("10 – Identificação da Lei do Plano Plurianual - PPA"));
    platform::ClientDataSet& aux = ctx.open(kLeiPPA);
    ctx.setProgressTotal(aux.recordCount());
    while (!aux.eof()) {
        const QString numero = col(aux, "NROLEIPPA");
        const QString data = col(aux, "DATALEIPPA");
        // These checks only report: an empty number still goes into the number field, and the date
        // passes through dateOrZeros.
        if (app::Empty(numero))
            ctx.error(QStringLiteral("Número Lei PPA"), QStringLiteral("O número da Lei do PPA não pode ser vazio"),
                      kCorrigirLeiPPA);
        if (app::Empty(data))
            ctx.error(QStringLiteral("Data Lei PPA"), QStringLiteral("A data da Lei do PPA não pode ser vazio"),
                      kCorrigirDataLeiPPA);
        RecordLine(ctx)
            .literal(QStringLiteral("10"))
            .number(numero, 6, QStringLiteral("Número Lei PPA"))
            .literal(dateOrZeros(data))
            .blanks(296)
            .write();
        QString publicacao = dateOrZeros(col(aux, "DATAPUBLEIPPA"));
        // The publication date is formatted first and replaced by eight zeros when
        // publicationInvalid rejects it, so record 11 never carries a future date.
        if (publicationInvalid(aux, "DATAPUBLEIPPA")) {
            ctx.error(QStringLiteral("Data Lei Publicação PPA"),
                      QStringLiteral("A data de publicação da Lei do PPA não pode ser maior que a data atual ou vazia"),
                      kCorrigirPublicacaoPPA);
            publicacao = QStringLiteral("00000000");
        }
        RecordLine(ctx)
            .literal(QStringLiteral("11"))
            .number(kMeioPublicacao, 2, QString())
            .text(col(aux, "DESCMEIOPPA"), 300, QStringLiteral("Meio de Publicação PPA"))
            .literal(publicacao)
            .write();

        // The record type and the alteration query sit inside the loop, but VIGINI does not depend
        // on the law row, so the same alteration (the highest LEI of that day), when found,
        // follows each passed law.
        ctx.beginRecordType(QStringLiteral("20 e 21 – Alterações da Lei do PPA"));
        platform::ClientDataSet& aux2 =
            ctx.open(kAlteracaoPPA, {{QStringLiteral("VIGINI"), generation::planning::firstOfYear(ctx.run().Exerc)}});
        // With no alteration starting on 1 January, records 20 and 21 are left out entirely rather
        // than written with zeros.
        if (!aux2.isEmpty())
            writeAlteration(ctx, aux2);
        ctx.next(aux);
    }
}

} // namespace

namespace {

class LdoWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth{318}; }
    void write(WriterContext& ctx) override;
};

void LdoWriter::write(WriterContext& ctx)
{
    // This writer counts one step up front, before its queries are opened.
    ctx.step();
    ctx.beginRecordType(QStringLiteral("10 – Identificação do Arquivo da Lei de Diretrizes Orçamentárias - LDO"));
    platform::ClientDataSet& aux = ctx.open(kLeiLDO);
    ctx.setProgressTotal(aux.recordCount());

    // The total-revenue goal as the fiscal goals give it; empty when they do not.
    QString receitaTotal;
    // The law records, the document check and the fiscal goals all need a passed LDO law; without
    // one, receitaTotal stays empty and only the bimonthly part below runs.
    if (!aux.isEmpty()) {
        // The texts of all three laws are checked here, before the first LDO line, and by no other
        // writer.
        checkLawDocuments(ctx);

        while (!aux.eof()) {
            const QString numero = col(aux, "NROLDO");
            const QString data = col(aux, "DATALDO");
            if (app::Empty(numero))
                ctx.error(QStringLiteral("Número Lei LDO"), QStringLiteral("O número da Lei da LDO não pode ser vazio"),
                          kCorrigirLeiPPA);
            if (app::Empty(data))
                ctx.error(QStringLiteral("Data Lei LDO"), QStringLiteral("A data da Lei do LDO não pode ser vazio"),
                          kCorrigirDataLeiPPA);
            RecordLine(ctx)
                .literal(QStringLiteral("10"))
                .number(numero, 6, QStringLiteral("Número Lei LDO"))
                .literal(dateOrZeros(data))
                .blanks(296)
                .write();
            QString publicacao = dateOrZeros(col(aux, "DATAPUBLEILDO"));
            if (publicationInvalid(aux, "DATAPUBLEILDO")) {
                ctx.error(
                    QStringLiteral("Data Lei Publicação LDO"),
                    QStringLiteral("A data de publicação da Lei do LDO não pode ser maior que a data atual ou vazia"),
                    kCorrigirPublicacaoPPA);
                publicacao = QStringLiteral("00000000");
            }
            RecordLine(ctx)
                .literal(QStringLiteral("11"))
                .number(kMeioPublicacao, 2, QString())
                .text(col(aux, "DESCMEIOLDO"), 300, QStringLiteral("Meio de Publicação LDO"))
                .literal(publicacao)
                .write();
            ctx.next(aux);
        }

        platform::ClientDataSet& aux2 = ctx.open(kMetasFiscais);
        if (!aux2.isEmpty()) {
            // A later row of the same line of the table replaces an earlier one.
            QMap<QString, QString> metas;
            for (; !aux2.eof(); aux2.next())
                metas.insert(col(aux2, "ESP"), col(aux2, "VCRRA"));
            // receitaTotal keeps the text as read, not reformatted, because the bimonthly check
            // compares it as text; a description absent from the map gives an empty value.
            receitaTotal = metas.value(QStringLiteral("Receita Total"));
            // Record 20 carries five 15-character amounts, each found by its exact description, so
            // a description spelled differently in LDO_META yields an empty amount.
            RecordLine(ctx)
                .literal(QStringLiteral("20"))
                .amount(receitaTotal, 15, QStringLiteral("Receita Total"))
                .amount(metas.value(QStringLiteral("Despesa Total")), 15, QStringLiteral("Despesa Total"))
                .amount(metas.value(QStringLiteral("Resultado Primário ( I - II )")), 15,
                        QStringLiteral("Resultado Primário"))
                .amount(metas.value(QStringLiteral("Resultado Nominal")), 15, QStringLiteral("Resultado Nominal"))
                .amount(metas.value(QStringLiteral("Dívida Consolidada Líquida")), 15,
                        QStringLiteral("Dívida Consolidada Líquida"))
                .blanks(235)
                .write();
        }
    }

    ctx.beginRecordType(QStringLiteral("21 – Meta Bimestral de Arrecadação da Receita (LRF, art 13)"));
    platform::ClientDataSet& aux2 = ctx.open(kMetasBimestrais, {{QStringLiteral("ANO"), ctx.run().Exerc.toInt()}});
    // An empty table is reported, but then the loop below simply writes no record 21.
    if (aux2.isEmpty())
        ctx.error(QStringLiteral("Metas Bimestrais da LDO"),
                  QStringLiteral("As Metas Bimestrais não foram digitadas na LDO"),
                  QStringLiteral("Módulo PPA/LDO > Lei da LDO > Aba Metas Bimestrais"));
    for (; !aux2.eof(); aux2.next()) {
        platform::Currency metas[6];
        platform::Currency soma;
        for (int b = 0; b < 6; ++b) {
            // The column name is padded to two digits, so b = 0 reads BIM01 and b = 5 reads BIM06.
            metas[b] = aux2.fieldByName(QStringLiteral("BIM%1").arg(b + 1, 2, 10, QChar(u'0'))).asCurrency();
            soma += metas[b];
        }
        // Compared as texts: the goals' sum in the general number form against
        // the total-revenue goal as read.
        if (soma.toString() != receitaTotal)
            ctx.error(QStringLiteral("Soma das Metas Bimestrais da LDO"),
                      QStringLiteral("A Soma das Metas Bimestrais: ") + soma.format(2) +
                          QStringLiteral(" está diferente do Resultado da Receita que foi digitada na LDO Metas: ") +
                          receitaTotal,
                      QStringLiteral("Módulo PPA/LDO > Lei da LDO > Aba Metas Fiscais e Bimestrais"));
        // Each bimonthly row gets its own record 21 and its own sum check against the same
        // total-revenue goal; the amounts written use format(2), while the check uses toString().
        RecordLine line(ctx);
        line.literal(QStringLiteral("21"));
        for (int b = 0; b < 6; ++b)
            line.amount(metas[b].format(2), 15, QStringLiteral("Meta Bimestral %1").arg(b + 1));
        line.blanks(220).write();
    }
}

} // namespace

namespace {

class LocWriter final : public Writer
{
public:
    FileWidth fileWidth() const override { return FileWidth{318}; }
    void write(WriterContext& ctx) override;
};

void LocWriter::write(WriterContext& ctx)
{
    ctx.step();
    ctx.beginRecordType(QStringLiteral(
        "10 – Identificação do Arquivo da Lei Orçamentária da LOA e 11 - Meio de Publicação da Lei da LOA"));
    // Only the current row of PARAMORC is used, so at most one pair of records 10 and 11 is
    // written.
    platform::ClientDataSet& aux2 = ctx.open(kParamOrc);
    const QString nloa = col(aux2, "NLOA");
    // The number is checked before the empty test, so the check runs even when PARAMORC has no
    // row, though no record is written then.
    if (app::Empty(nloa))
        ctx.error(QStringLiteral("Número LOA"), QStringLiteral("O número da LOA não pode ser vazio"),
                  QStringLiteral("Módulo Orçamento > Parâmetros > Orçamentário"));
    if (!aux2.isEmpty()) {
        // Record 10 holds the law number, the law date, the supplementation percentage, then two
        // six-character amounts fixed at zero and blanks.
        RecordLine(ctx)
            .literal(QStringLiteral("10"))
            .number(nloa, 6, QStringLiteral("Número LOA"))
            .number(dateOrZeros(col(aux2, "DATALOA")), 8, QStringLiteral("Data LOA"))
            .amount(col(aux2, "PERC"), 6, QStringLiteral("Percentual de Suplementação"))
            .amount(QStringLiteral("0"), 6, QString())
            .amount(QStringLiteral("0"), 6, QString())
            .blanks(278)
            .write();
        // LTrim removes the medium's leading spaces before it fills the 300-character field;
        // unlike LPP and LDO, this publication date is not checked against today.
        RecordLine(ctx)
            .literal(QStringLiteral("11"))
            .number(kMeioPublicacao, 2, QString())
            .text(app::LTrim(col(aux2, "DESCMEIOLOA")), 300, QStringLiteral("Meio de Publicação LOA"))
            .number(dateOrZeros(col(aux2, "DATAPUBLOA")), 8, QStringLiteral("Data de Publicação LOA"))
            .write();
    }
}

} // namespace

// These factories, like those of the identification files, return a new writer owned by the
// caller.
std::unique_ptr<Writer> ANEXO_I_LPP()
{
    return std::make_unique<LppWriter>();
}

std::unique_ptr<Writer> ANEXO_I_LDO()
{
    return std::make_unique<LdoWriter>();
}

std::unique_ptr<Writer> ANEXO_I_LOC()
{
    return std::make_unique<LocWriter>();
}

} // namespace generation::writers
