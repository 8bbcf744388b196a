/*
 * Derives the procurement fields of a commitment record from one row of commitment and contract
 * columns, and collects the findings to log. procurementOf first settles the modality through
 * modalidadeLicitacao. It then takes the procedure number and year, and fills the legal basis,
 * justification and reason only for modalities 10 and 11. Last it sets the administrative process,
 * the contract instrument and the subject. Findings go into ProcurementOutcome::issues in the
 * order they are checked; nothing is logged here.
 */
#include "generation/monthly/Procurement.h"

#include "app/Funcoes.h"

namespace generation {

namespace {

struct ModalityText
{
    const char* licit;
    const char* modality;
};

// The commitment's procurement texts as the accounting product offers them.
const ModalityText kModalities[] = {
    {"DISPENSA", "10"},
    {"DISPENSA (ART. 24)", "10"},
    {"INEXIGIBILIDADE", "11"},
    {"INEXIGIBILIDADE (ART. 25)", "11"},
    {"LICITAÇÃO", "13"},
    {"MAT / SERV - CONVITE", "03"},
    {"MAT / SERV - TOMADA", "05"},
    {"OBRA CONVITE", "04"},
    {"OBRA TOMADA", "06"},
    {"OUTRO NÃO APLICÁVEL", "00"},
    {"PREGÃO ELETRÔNICO", "13"},
    {"PREGÃO PRESENCIAL", "13"},
};

// Menu path prefix of every finding; each finding appends its field's label followed by a space.
const QString kPath = QStringLiteral("Contas > Cadastros Auxiliares > Contratos > Campo ");

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// A value of the row: the column's text, or `otherwise` when it is null.
QString valueOr(const std::optional<QString>& column, const QString& otherwise)
{
    return column ? *column : otherwise;
}

// True for a null column or one that app::Empty treats as empty.
bool blank(const std::optional<QString>& column)
{
    return !column || app::Empty(*column);
}

} // namespace

QString modalidadeLicitacao(const std::optional<QString>& contractModality, const QString& LICIT, bool hasWorks)
{
    // A non-null contract modality is returned as it stands, even when empty; that empty text is
    // what the check in procurementOf reports.
    if (contractModality)
        return *contractModality;
    // Trimmed so that padded texts still match; the comparison is exact and case-sensitive.
    const QString text = LICIT.trimmed();
    // The competition is not in the table because its code depends on hasWorks.
    if (text == u"MAT / SERV - CONCORRENCIA")
        return hasWorks ? QStringLiteral("08") : QStringLiteral("07");
    // The table texts are decoded as UTF-8 because several carry accented letters; the first equal
    // text wins.
    for (const ModalityText& m : kModalities)
        if (text == QString::fromUtf8(m.licit))
            return QString::fromLatin1(m.modality);
    // An unmatched text gives "99", so this path never yields an empty modality.
    return QStringLiteral("99");
}

bool occursIn(const QString& value, const QString& list)
{
    // A substring test: occursIn("11", "10,11") is true, and so is occursIn("1", "10,11").
    return !value.isEmpty() && list.contains(value);
}

ProcurementOutcome procurementOf(const CommitmentProcurement& row)
{
    ProcurementOutcome out;
    ProcurementFields& f = out.fields;
    f.modalidadeLicitacao = modalidadeLicitacao(row.modalidade_lic, row.LICIT, row.hasWorks);

    // Only an empty contract modality can reach this, since every text path returns a code.
    if (app::Empty(f.modalidadeLicitacao))
        out.issues.push_back({QStringLiteral("Modalidade da Licitação"),
                              QStringLiteral("A Modalidade da Licitação é Obrigatório"),
                              kPath + QStringLiteral("Modalidade da Licitação ")});

    // The procedure number and year come from the commitment, else from its contract.
    const QString proclic = !app::Empty(row.PROCLIC) ? row.PROCLIC : valueOr(row.contractPROCLIC, QString());
    // Example: "000123/24" gives number "000123" and year "2024"; with no text from either source
    // both fields stay empty.
    if (!app::Empty(proclic)) {
        f.nroProcLicitacao = proclic.left(6);
        f.anoProcLicitacao = QStringLiteral("20") + app::Right(proclic, 2);
    }

    // Built once because both the waiver and the inexigibility branches may report them.
    const KeyIssue justification{QStringLiteral("Justificativa para Contratação"),
                                 QStringLiteral("A Justificativa para Contratação é Obrigatório"),
                                 kPath + QStringLiteral("Justificativa para Contratação ")};
    const KeyIssue reason{QStringLiteral("Razão da Escolha do Fornecedor"),
                          QStringLiteral("A Razão da Escolha do Fornecedor é Obrigatório"),
                          kPath + QStringLiteral("Razão da Escolha do Fornecedor ")};
    // Only waiver (10) and inexigibility (11) fill these three fields; other modalities leave them
    // empty.
    if (occursIn(f.modalidadeLicitacao, QStringLiteral("10,11"))) {
        // The defaults apply only to null columns; a non-null empty column stays empty, which is
        // what the checks below report.
        f.fundamentacaoLegal = valueOr(row.fundamentacaoLegal, QStringLiteral("01"));
        f.JustificativaDispensa = valueOr(row.justificativa, QStringLiteral("NAO INFORMADO"));
        f.razaoEscolha = valueOr(row.razaoEscolha, QStringLiteral("NAO INFORMADO"));
        if (app::Empty(f.fundamentacaoLegal))
            out.issues.push_back({QStringLiteral("Fundamento Legal"), QStringLiteral("O Fundamento Legal é Obrigatório"),
                                  kPath + QStringLiteral("Fundam. Legal ")});
        // A waiver whose legal basis is 01 or 02 needs no justification or reason.
        if (f.modalidadeLicitacao == u"10" && !occursIn(f.fundamentacaoLegal, QStringLiteral("01,02"))) {
            if (app::Empty(f.JustificativaDispensa))
                out.issues.push_back(justification);
            if (app::Empty(f.razaoEscolha))
                out.issues.push_back(reason);
        }
        if (f.modalidadeLicitacao == u"11") {
            // Relies on the procedure number having been filled from PROCLIC above, so that step
            // must run first.
            if (app::Empty(f.nroProcLicitacao))
                out.issues.push_back(
                    {QStringLiteral("Numero e Ano da Licitação"),
                     QStringLiteral("Número do Procedimento Licitatório do Empenho: ") + quoted(row.NEMPG) +
                         QStringLiteral("  não foi informado para esta modalidade. (Modalidade: ") +
                         quoted(QStringLiteral("11 - Inexigibilidade de Licitação")) + QStringLiteral(") "),
                     kPath + QStringLiteral("Nº Proc. Licitatório ")});
            if (app::Empty(f.JustificativaDispensa))
                out.issues.push_back(justification);
            if (app::Empty(f.razaoEscolha))
                out.issues.push_back(reason);
        }
    }

    // NPROLI when it is non-null and non-empty, else the commitment's own PROC.
    f.nroProcAdmCorrespondente = !blank(row.NPROLI) ? *row.NPROLI : row.PROC;
    // Without a contract the instrument is "001"; with a contract but a null number it is empty;
    // otherwise the number is padded to three by app::StrZero, and an empty number stays empty.
    if (!row.hasContract || !row.NUM_INSTRCONTRATO)
        f.nroInstrumentoContrato = row.hasContract ? QString() : QStringLiteral("001");
    else
        f.nroInstrumentoContrato = app::Empty(*row.NUM_INSTRCONTRATO) ? QString()
                                                                        : app::StrZero(*row.NUM_INSTRCONTRATO, 3);
    // Only a null TIPOCO becomes "99"; an empty non-null one is kept.
    f.Assunto = row.TIPOCO ? *row.TIPOCO : QStringLiteral("99");
    return out;
}

} // namespace generation
