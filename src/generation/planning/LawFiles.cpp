/*
 * Writes the planning return's three law files, LPP, LDO and LOC, each opened by Criar_Arquivo and
 * closed by Fechar_Arquivo, with RecordLine building every record field by field at the widths
 * given. Each writer runs its queries into the data module's shared datasets CdsAux and CdsAux2,
 * so a later query in the same dataset replaces the earlier rows. Faults in the data are logged
 * against the run's current file and record description (DescrREG), and the record is still
 * written, with zeros where a date cannot be reported. The LDO writer also checks that the law
 * text documents sit in the output folder.
 */
#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "generation/GeraDudod2016.h"
#include "generation/RunHost.h"
#include "generation/planning/PlanningSupport.h"
#include "generation/planning/RecordLine.h"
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
namespace generation {

using planning::col;
using planning::quoted;

namespace {

// PPA laws of new entry (TIPO_LANC 'NV'), with the law number cut to its first six characters, the
// width of record 10's number field.
const QString kLeiPPA =
    QStringLiteral("SELECT SUBSTRING(LEI FROM 1 FOR 6) AS NROLEIPPA, DTLEI AS DATALEIPPA, VEICPUBL AS DESCMEIOPPA, "
                   "DTPUBL AS DATAPUBLEIPPA "
                   "FROM PPA_CADASTRO WHERE TIPO_LANC = 'NV' AND MODULO = 'PPA' ORDER BY CODLEI");

// The alteration of the plan in force from 1 January: the highest law of that day.
const QString kAlteracaoPPA =
    QStringLiteral("SELECT FIRST 1 LEI, DTLEI, VEICPUBL, DTPUBL FROM PPA_CADASTRO "
                   "WHERE MODULO = 'ALT' AND TIPO_LANC = 'AL' AND VIGINI = :VIGINI ORDER BY LEI DESC");

// Same shape as the PPA query, for the LDO laws of new entry.
const QString kLeiLDO =
    QStringLiteral("SELECT SUBSTRING(LEI FROM 1 FOR 6) AS NROLDO, DTLEI AS DATALDO, VEICPUBL AS DESCMEIOLDO, "
                   "DTPUBL AS DATAPUBLEILDO "
                   "FROM PPA_CADASTRO WHERE MODULO = 'LDO' AND TIPO_LANC = 'NV' ORDER BY CODLEI");

// Fiscal goals by description, with a null value read as 0; ordering by ID decides which row of a
// repeated description the map below keeps.
const QString kMetasFiscais = QStringLiteral("SELECT ESP, COALESCE(VCRRA, 0) AS VCRRA FROM LDO_META ORDER BY ID");

// Six bimonthly goals per row for the year bound to :ANO; each row becomes one record 21.
const QString kMetasBimestrais =
    QStringLiteral("SELECT BIM01, BIM02, BIM03, BIM04, BIM05, BIM06 FROM LDO_METASBIM WHERE ANO = :ANO ORDER BY ID");

// LOA number, dates, publication place and supplementation percentage from the budget parameters,
// with a null PERC read as 0; the writer reads only the row the dataset stands on after the query.
const QString kParamOrc =
    QStringLiteral("SELECT LEI AS NLOA, DTLEI AS DATALOA, LOCAL_PUBLICACAO AS DESCMEIOLOA, DTPUBLICACAO AS DATAPUBLOA, "
                   "COALESCE(PERCE, 0) AS PERC FROM PARAMORC");

// The publication medium's fixed code of the planning layouts.
const QString kMeioPublicacao = QStringLiteral("4");

// Where the user corrects the PPA law's fields; the LDO writer shows these same paths for its own
// faults.
const QString kCorrigirLeiPPA = QStringLiteral("Módulo PPA/LDO > Lei do PPA > Campo Lei");
const QString kCorrigirDataLeiPPA = QStringLiteral("Módulo PPA/LDO > Lei do PPA > Campo Data da Lei");
const QString kCorrigirPublicacaoPPA = QStringLiteral("Módulo PPA/LDO > Lei do PPA > Campo Data de Publicação");

// A publication date that is missing or still to come cannot be reported.
bool publicationInvalid(const platform::ClientDataSet& data, const char* column)
{
    const QDate date = data.fieldByName(QString::fromLatin1(column)).asDate();
    // An empty field gives an invalid date, so a missing date and one after today fail the same
    // test.
    return !date.isValid() || date > QDate::currentDate();
}

// Records 20 and 21: the alteration of the plan in force, as the database keeps it.
void writeAlteration(GeraDudod2016& run, const platform::ClientDataSet& alteracao)
{
    // An empty LEI is written as "000000", so record 20 always has a six-digit number; the law
    // date goes through dateOrZeros.
    const QString lei = col(alteracao, "LEI");
    RecordLine(run)
        .literal(QStringLiteral("20"))
        .number(app::Empty(lei) ? QStringLiteral("000000") : lei, 6, QStringLiteral("Número Lei Alteração PPA"))
        .literal(dateOrZeros(col(alteracao, "DTLEI")))
        .blanks(296)
        .write();
    // Record 21 carries the fixed medium code and the free-text medium; unlike record 11, its
    // publication date is not checked against today.
    RecordLine(run)
        .literal(QStringLiteral("21"))
        .number(kMeioPublicacao, 2, QString())
        .text(col(alteracao, "VEICPUBL"), 300, QStringLiteral("Meio de Publicação Alteração PPA"))
        .literal(dateOrZeros(col(alteracao, "DTPUBL")))
        .write();
}

// The texts of the three laws go to the court with the files, as documents
// the user puts in the run's folder: "LDO", "LOA" and "PPA", the
// municipality's code in three digits, the year's last two digits, ".doc".
// A missing one is a warning. On a developer's machine (the marker file beside
// the program) the missing ones are made as placeholders first.
void checkLawDocuments(GeraDudod2016& run)
{
    RunState& s = run.state();
    // Example: municipality 7 in 2016 gives "007" and "16", so the LDO text is looked for as
    // LDO00716.doc in the run's folder.
    const QString sufixo = app::StrZero(s.CodMunic, 3) + app::Right(s.Exerc, 2);
    const QStringList leis = {QStringLiteral("LDO"), QStringLiteral("LOA"), QStringLiteral("PPA")};
    const auto documento = [&](const QString& lei) {
        return platform::lookupFile(s.PathTXT, lei + sufixo + QStringLiteral(".doc"));
    };

    // On a machine with the marker file, each missing document is created with the five bytes
    // "Teste"; a failed open or short write throws FileError, ending the check before any warning
    // is logged.
    if (QFileInfo::exists(platform::lookupFile(platform::programDir(), QStringLiteral("jorvanedebug.crc")))) {
        for (const QString& lei : leis) {
            const QString path = documento(lei);
            if (QFileInfo::exists(path))
                continue;
            QFile placeholder(path);
            if (!placeholder.open(QIODevice::WriteOnly) || placeholder.write("Teste", 5) != 5)
                throw platform::FileError(QStringLiteral("Não foi possível criar o arquivo ") + path +
                                          QStringLiteral(": ") + placeholder.errorString());
        }
    }
    // This pass runs on every machine; each missing document sets Advertencia and logs one warning
    // naming the file with ".DOC", though the file looked up ends in ".doc".
    for (const QString& lei : leis) {
        if (QFileInfo::exists(documento(lei)))
            continue;
        s.Advertencia = true;
        run.Log(s.Arq,
                QStringLiteral("Arquivo ") + quoted(lei + sufixo + QStringLiteral(".DOC")) + QStringLiteral(" da ") +
                    lei,
                QStringLiteral("Deve-se apresentar juntamente com estes arquivos os textos das leis que traduzam a "
                               "Lei do ") +
                    lei + u'.',
                QStringLiteral("O Vinculo deste arquivo deve ser feito manualmente pelo usuário."), s.Seq);
    }
}

} // namespace

// Writes LPP plus the year: for each PPA law row, records 10 and 11, then records 20 and 21 when
// an alteration is in force. When Criar_Arquivo fails, nothing is queried or written. Incrementa
// is called once per law row.
void GeraDudod2016::ANEXO_I_LPP()
{
    RunState& s = m_state;
    s.NomeARQ = QStringLiteral("LPP") + s.Exerc;
    if (!Criar_Arquivo())
        return;
    s.DescrREG = QStringLiteral("10 – Identificação da Lei do Plano Plurianual - PPA");
    platform::ClientDataSet& aux = m_dm.CdsAux;
    platform::ClientDataSet& aux2 = m_dm.CdsAux2;
    ExecutaSQL(kLeiPPA, aux);
    // The partial progress bar is sized to the number of PPA law rows.
    host().setProgressTotalParts(ProgressBar::ProgParcial, aux.recordCount());
    while (!aux.eof()) {
        const QString numero = col(aux, "NROLEIPPA");
        const QString data = col(aux, "DATALEIPPA");
        // An empty number or date is only logged; records 10 and 11 are still written for the row.
        if (app::Empty(numero))
            Log(s.Arq, QStringLiteral("Número Lei PPA"), QStringLiteral("O número da Lei do PPA não pode ser vazio"),
                kCorrigirLeiPPA, s.Seq);
        if (app::Empty(data))
            Log(s.Arq, QStringLiteral("Data Lei PPA"), QStringLiteral("A data da Lei do PPA não pode ser vazio"),
                kCorrigirDataLeiPPA, s.Seq);
        RecordLine(*this)
            .literal(QStringLiteral("10"))
            .number(numero, 6, QStringLiteral("Número Lei PPA"))
            .literal(dateOrZeros(data))
            .blanks(296)
            .write();
        // A missing or future publication date is logged and written as eight zeros, replacing
        // whatever dateOrZeros gave.
        QString publicacao = dateOrZeros(col(aux, "DATAPUBLEIPPA"));
        if (publicationInvalid(aux, "DATAPUBLEIPPA")) {
            Log(s.Arq, QStringLiteral("Data Lei Publicação PPA"),
                QStringLiteral("A data de publicação da Lei do PPA não pode ser maior que a data atual ou vazia"),
                kCorrigirPublicacaoPPA, s.Seq);
            publicacao = QStringLiteral("00000000");
        }
        RecordLine(*this)
            .literal(QStringLiteral("11"))
            .number(kMeioPublicacao, 2, QString())
            .text(col(aux, "DESCMEIOPPA"), 300, QStringLiteral("Meio de Publicação PPA"))
            .literal(publicacao)
            .write();

        s.DescrREG = QStringLiteral("20 e 21 – Alterações da Lei do PPA");
        // The parameter is the first day of the run's year, so the same alteration is looked up
        // for every PPA law row; it goes into CdsAux2 so the law rows in CdsAux stay in place.
        ExecutaSQL(kAlteracaoPPA, aux2, {{QStringLiteral("VIGINI"), planning::firstOfYear(s.Exerc)}});
        if (!aux2.isEmpty())
            writeAlteration(*this, aux2);
        Incrementa();
    }
    Fechar_Arquivo(310);
}

// Writes LDO plus the year: records 10 and 11 for each LDO law, one record 20 of fiscal goals,
// then one record 21 per row of bimonthly goals. The law documents and fiscal goals are looked at
// only when at least one LDO law exists; the bimonthly goals are read and checked either way.
void GeraDudod2016::ANEXO_I_LDO()
{
    RunState& s = m_state;
    s.NomeARQ = QStringLiteral("LDO") + s.Exerc;
    if (!Criar_Arquivo())
        return;
    host().stepProgress(ProgressBar::ProgParcial);
    s.DescrREG = QStringLiteral("10 – Identificação do Arquivo da Lei de Diretrizes Orçamentárias - LDO");
    platform::ClientDataSet& aux = m_dm.CdsAux;
    platform::ClientDataSet& aux2 = m_dm.CdsAux2;
    ExecutaSQL(kLeiLDO, aux);
    host().setProgressTotalParts(ProgressBar::ProgParcial, aux.recordCount());

    // The total-revenue goal as the fiscal goals give it; empty when they do not.
    QString receitaTotal;
    if (!aux.isEmpty()) {
        // The law text documents are checked only here, when the LDO has at least one law.
        checkLawDocuments(*this);

        while (!aux.eof()) {
            const QString numero = col(aux, "NROLDO");
            const QString data = col(aux, "DATALDO");
            if (app::Empty(numero))
                Log(s.Arq, QStringLiteral("Número Lei LDO"),
                    QStringLiteral("O número da Lei da LDO não pode ser vazio"), kCorrigirLeiPPA, s.Seq);
            if (app::Empty(data))
                Log(s.Arq, QStringLiteral("Data Lei LDO"), QStringLiteral("A data da Lei do LDO não pode ser vazio"),
                    kCorrigirDataLeiPPA, s.Seq);
            RecordLine(*this)
                .literal(QStringLiteral("10"))
                .number(numero, 6, QStringLiteral("Número Lei LDO"))
                .literal(dateOrZeros(data))
                .blanks(296)
                .write();
            QString publicacao = dateOrZeros(col(aux, "DATAPUBLEILDO"));
            if (publicationInvalid(aux, "DATAPUBLEILDO")) {
                Log(s.Arq, QStringLiteral("Data Lei Publicação LDO"),
                    QStringLiteral("A data de publicação da Lei do LDO não pode ser maior que a data atual ou vazia"),
                    kCorrigirPublicacaoPPA, s.Seq);
                publicacao = QStringLiteral("00000000");
            }
            RecordLine(*this)
                .literal(QStringLiteral("11"))
                .number(kMeioPublicacao, 2, QString())
                .text(col(aux, "DESCMEIOLDO"), 300, QStringLiteral("Meio de Publicação LDO"))
                .literal(publicacao)
                .write();
            // Incrementa is called once per LDO law row.
            Incrementa();
        }

        // The five goals are picked from the map by their exact descriptions; a description
        // missing from the table hands an empty text to amount.
        ExecutaSQL(kMetasFiscais, aux2);
        if (!aux2.isEmpty()) {
            // A later row of the same line of the table replaces an earlier one.
            QMap<QString, QString> metas;
            for (; !aux2.eof(); aux2.next())
                metas.insert(col(aux2, "ESP"), col(aux2, "VCRRA"));
            // Kept as read, for the comparison with the bimonthly goals' sum below.
            receitaTotal = metas.value(QStringLiteral("Receita Total"));
            RecordLine(*this)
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

    s.DescrREG = QStringLiteral("21 – Meta Bimestral de Arrecadação da Receita (LRF, art 13)");
    // The year is bound as a number, e.g. "2016" gives 2016.
    ExecutaSQL(kMetasBimestrais, aux2, {{QStringLiteral("ANO"), s.Exerc.toInt()}});
    // With no rows this is logged and no record 21 is written.
    if (aux2.isEmpty())
        Log(s.Arq, QStringLiteral("Metas Bimestrais da LDO"),
            QStringLiteral("As Metas Bimestrais não foram digitadas na LDO"),
            QStringLiteral("Módulo PPA/LDO > Lei da LDO > Aba Metas Bimestrais"), s.Seq);
    for (; !aux2.eof(); aux2.next()) {
        platform::Currency metas[6];
        // When no LDO law or no fiscal goals exist, receitaTotal is still empty, so every row's
        // sum is compared against an empty text.
        platform::Currency soma;
        for (int b = 0; b < 6; ++b) {
            // Columns BIM01 to BIM06: b + 1 padded with zeros to two digits.
            metas[b] = aux2.fieldByName(QStringLiteral("BIM%1").arg(b + 1, 2, 10, QChar(u'0'))).asCurrency();
            soma += metas[b];
        }
        // Compared as texts: the goals' sum in the general number form against
        // the total-revenue goal as read.
        if (soma.toString() != receitaTotal)
            Log(s.Arq, QStringLiteral("Soma das Metas Bimestrais da LDO"),
                QStringLiteral("A Soma das Metas Bimestrais: ") + soma.format(2) +
                    QStringLiteral(" está diferente do Resultado da Receita que foi digitada na LDO Metas: ") +
                    receitaTotal,
                QStringLiteral("Módulo PPA/LDO > Lei da LDO > Aba Metas Fiscais e Bimestrais"), s.Seq);
        RecordLine line(*this);
        line.literal(QStringLiteral("21"));
        // Each goal is formatted with two decimals into a fifteen-wide amount field.
        for (int b = 0; b < 6; ++b)
            line.amount(metas[b].format(2), 15, QStringLiteral("Meta Bimestral %1").arg(b + 1));
        line.blanks(220).write();
    }
    Fechar_Arquivo(310);
}

// Writes LOC plus the year from the budget parameters: record 10 with the LOA number, date,
// supplementation percentage and two zero amounts, then record 11 with the publication medium.
void GeraDudod2016::ANEXO_I_LOC()
{
    RunState& s = m_state;
    s.NomeARQ = QStringLiteral("LOC") + s.Exerc;
    if (!Criar_Arquivo())
        return;
    host().stepProgress(ProgressBar::ProgParcial);
    s.DescrREG = QStringLiteral(
        "10 – Identificação do Arquivo da Lei Orçamentária da LOA e 11 - Meio de Publicação da Lei da LOA");
    platform::ClientDataSet& aux2 = m_dm.CdsAux2;
    ExecutaSQL(kParamOrc, aux2);
    const QString nloa = col(aux2, "NLOA");
    // An empty number is logged even when the query found no row, while the records below are
    // written only when a row exists.
    if (app::Empty(nloa))
        Log(s.Arq, QStringLiteral("Número LOA"), QStringLiteral("O número da LOA não pode ser vazio"),
            QStringLiteral("Módulo Orçamento > Parâmetros > Orçamentário"), s.Seq);
    if (!aux2.isEmpty()) {
        RecordLine(*this)
            .literal(QStringLiteral("10"))
            .number(nloa, 6, QStringLiteral("Número LOA"))
            .number(dateOrZeros(col(aux2, "DATALOA")), 8, QStringLiteral("Data LOA"))
            .amount(col(aux2, "PERC"), 6, QStringLiteral("Percentual de Suplementação"))
            .amount(QStringLiteral("0"), 6, QString())
            .amount(QStringLiteral("0"), 6, QString())
            .blanks(278)
            .write();
        // LTrim drops the place's leading spaces; the publication date goes through number here
        // rather than literal, and is not compared with today.
        RecordLine(*this)
            .literal(QStringLiteral("11"))
            .number(kMeioPublicacao, 2, QString())
            .text(app::LTrim(col(aux2, "DESCMEIOLOA")), 300, QStringLiteral("Meio de Publicação LOA"))
            .number(dateOrZeros(col(aux2, "DATAPUBLOA")), 8, QStringLiteral("Data de Publicação LOA"))
            .write();
    }
    Fechar_Arquivo(310);
}

} // namespace generation
