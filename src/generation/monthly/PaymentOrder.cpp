/*
 * Derives the fields shared by payment-order and payment-order annulment records: an order's kind
 * and type from its sheet's EXTRA and BALCO, the budget key of earlier-year and extra-budget
 * orders, the bank document of a payment split, the bank columns of its account, and a
 * withholding's type. Every function maps its inputs to a result without changing shared state;
 * accountColumns only reads the run's ContaTce. nrDocumento builds the "kind;number" text that
 * splitDocument takes apart again.
 */
#include "generation/monthly/PaymentOrder.h"

#include "app/Funcoes.h"
#include "generation/RunContext.h"

#include <QRegularExpression>

namespace generation {

namespace {

// Characters `from` to `to` of a text, counted from 1 (fewer at its end).
QString chars(const QString& text, int from, int to)
{
    // chars("33903901", 1, 6) is "339039" and chars(…, 7, 8) is "01"; a 7-character text yields a
    // one-character sub-element.
    return text.mid(from - 1, to - from + 1);
}

QString withoutPoints(QString text)
{
    return text.remove(u'.');
}

} // namespace

bool isRemaindersSheet(const QString& BALCO)
{
    return BALCO.trimmed().startsWith(QStringLiteral("3211"));
}

QString orderKind(const QString& EXTRA, const QString& BALCO)
{
    // Remainders are tested first, so a "3211…" sheet is "RE" whatever its EXTRA.
    if (isRemaindersSheet(BALCO))
        return QStringLiteral("RE");
    const QString extra = EXTRA.trimmed();
    if (extra == u"N")
        return QStringLiteral("OR");
    if (extra == u"S")
        return QStringLiteral("EX");
    return QString();
}

QString tipoOp(const QString& EXTRA, const QString& BALCO)
{
    const QString extra = EXTRA.trimmed();
    if (extra == u"N")
        return QStringLiteral("2");
    // EXTRA is tested before BALCO here, so a remainders sheet with EXTRA 'N' is type "2" although
    // orderKind calls it "RE".
    if (extra == u"S")
        return isRemaindersSheet(BALCO) ? QStringLiteral("3") : QStringLiteral("9");
    return QStringLiteral("8");
}

BudgetKey earlierOrderKey(const EarlierOrderAllocation& commitment, const QString& organ, const QString& unit,
                          bool preserve, int cutOffYear)
{
    // Starts from earlierYearKey and replaces only element and sub-element. "3.3.90.39.01" loses
    // its points to "33903901", giving element "339039" and sub-element "01" instead of the
    // 9-character cut and "00".
    BudgetKey key = earlierYearKey(commitment.allocation, organ, unit);
    QString category = commitment.allocation.CATEC_ANT;
    // All four must hold: the option, a valid date, its year at or before the cut-off, and a
    // CATEC_ANT2. With cut-off 2020, a 2019 commitment takes CATEC_ANT2, and an invalid date keeps
    // CATEC_ANT.
    if (preserve && commitment.DATAE.isValid() && commitment.DATAE.year() <= cutOffYear && commitment.CATEC_ANT2)
        category = *commitment.CATEC_ANT2;
    const QString digits = withoutPoints(category);
    key.ElementoDespesa = chars(digits, 1, 6);
    key.SubElemento = chars(digits, 7, 8);
    return key;
}

BudgetKey extraBudgetKey(const QString& organ, const QString& unit)
{
    BudgetKey key;
    key.CodPrograma = QStringLiteral("0000");
    key.CodOrgao = organ;
    key.CodUnidade = unit;
    key.CodFuncao = QStringLiteral("00");
    key.CodSubFuncao = QStringLiteral("000");
    key.NaturezaAcao = QStringLiteral("0");
    key.NroProjAtiv = QStringLiteral("000");
    key.ElementoDespesa = QStringLiteral("000000");
    key.SubElemento = QStringLiteral("00");
    return key;
}

bool isWithholding(const QString& CHEQN)
{
    // Exact, case-sensitive comparison on the untrimmed cheque number.
    return CHEQN == u"DESCONTO";
}

QString tipoDocumento(const QString& CLASSPI, const QString& TIPODOCFINAN)
{
    // A cash account wins over any TIPODOCFINAN.
    if (CLASSPI.trimmed() == u"3")
        return QStringLiteral("05");
    const QString kind = TIPODOCFINAN.trimmed();
    if (kind == u"2")
        return QStringLiteral("01");
    if (kind == u"5")
        return QStringLiteral("03");
    if (kind == u"6")
        return QStringLiteral("02");
    return QStringLiteral("99");
}

QString cashDocumentNumber()
{
    return QString(15, u'9');
}

QString nrDocumento(const QString& CLASSPI, const QString& CHEQN, const QString& ID)
{
    if (CLASSPI.trimmed() == u"3")
        return QStringLiteral("A;") + cashDocumentNumber();
    const QString cheque = CHEQN.trimmed();
    // QChar() stands in for an empty cheque so at(0) is never read on it; uppercasing makes a
    // leading lowercase letter count too.
    const QChar first = cheque.isEmpty() ? QChar() : cheque.at(0).toUpper();
    // "ABC12" and "0" give "B;" with the ID, "123" gives "C;123"; the "C" branch writes the
    // untrimmed CHEQN.
    if (cheque.isEmpty() || cheque == u"0" || (first >= u'A' && first <= u'Z'))
        return QStringLiteral("B;") + ID;
    return QStringLiteral("C;") + CHEQN;
}

PaymentDocument splitDocument(const QString& NRDOCUMENTO)
{
    static const QRegularExpression separators(QStringLiteral("[; ]"));
    // Empty items are skipped, so "C;  123" splits into "C" and "123". An empty text gives empty
    // kind and item and fifteen zeros; "C;12-3" gives NumDoc "000000000000123". More than 15
    // digits are not cut.
    const QStringList items = NRDOCUMENTO.split(separators, Qt::SkipEmptyParts);
    PaymentDocument doc;
    doc.TipoNumDoc = items.value(0);
    doc.item = items.value(1);
    doc.NumDoc = app::OnlyDigit(doc.item).rightJustified(15, u'0');
    return doc;
}

bool chequeWithoutDigits(const QString& CHEQN)
{
    // An empty cheque number has no digit and counts as true.
    for (const QChar c : CHEQN)
        if (c.isDigit())
            return false;
    return true;
}

AccountColumns accountColumns(const RunContext& run, const AccountRow& a)
{
    const QString classe = a.CLASSPI.trimmed();
    // Classes other than "3", "4" and "5" get no placeholder, so the account table's values are
    // used.
    const auto placeholder = [&classe](const char* nine, const char* eight, const char* seven) -> std::optional<QString> {
        if (classe == u"3")
            return QString::fromLatin1(nine);
        if (classe == u"4")
            return QString::fromLatin1(eight);
        if (classe == u"5")
            return QString::fromLatin1(seven);
        return std::nullopt;
    };
    const bool contaTce = run.ContaTce == u"S";
    const auto orDefault = [](const std::optional<QString>& value, const char* fallback) {
        return value.value_or(QString::fromLatin1(fallback));
    };
    AccountColumns c;
    // Class "4" gives "888", "8888" and twelve eights; otherwise a null table value becomes zeros
    // of the column's width.
    c.BANCO = placeholder("999", "888", "777").value_or(orDefault(a.BANCO, "000"));
    // ContaTce "S" switches both agency and account to their court-format columns.
    c.AGENCIA = placeholder("9999", "8888", "7777").value_or(orDefault(contaTce ? a.AGENCIA_XML : a.AGENCIA, "0000"));
    // The court-format account is its number and check digit joined; either
    // missing leaves the account unknown.
    const std::optional<QString> contaXml =
        a.CONTA_XML && a.DV_CONTA_XML ? std::optional<QString>(*a.CONTA_XML + *a.DV_CONTA_XML) : std::nullopt;
    c.CONTACORRENTE = placeholder("999999999999", "888888888888", "777777777777")
                          .value_or(orDefault(contaTce ? contaXml : a.CONTA, "000000000000"));
    // TipoConta keeps CLASSPI untrimmed.
    c.TipoConta = a.CLASSPI;
    return c;
}

QString tipoRetencao(const QVariant& CODTIPO, const QVariant& CODSUBTIPO, const QString& COD_QV)
{
    bool okTipo = false;
    bool okSub = false;
    // A value that does not parse as an integer leaves its flag false, and the revenue code
    // decides.
    const int tipo = CODTIPO.toString().trimmed().toInt(&okTipo);
    const int sub = CODSUBTIPO.toString().trimmed().toInt(&okSub);
    // Only type 1 with subtype 1 to 4 is mapped here; type 1 with subtype 5 falls through, and
    // with COD_QV "11130501" it becomes "03".
    if (okTipo && okSub && tipo == 1) {
        switch (sub) {
        case 1:
            return QStringLiteral("01");
        case 2:
            return QStringLiteral("04");
        case 3:
            return QStringLiteral("02");
        case 4:
            return QStringLiteral("03");
        default:
            break;
        }
    }
    const QString cod = COD_QV.trimmed();
    if (cod == u"11130501")
        return QStringLiteral("03");
    if (cod == u"11120431" || cod == u"11120434")
        return QStringLiteral("02");
    return QStringLiteral("99");
}

QString descricaoRetencao(const QString& tipo)
{
    // Only the exact text "99" gets the description.
    return tipo == u"99" ? QStringLiteral("DESCONTO EXTRA") : QString();
}

} // namespace generation
