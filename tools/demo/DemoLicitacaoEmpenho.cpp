/*
 * Adds a non-requirement process for the prefecture and six July 2016 DESPES rows that exercise
 * the LICIT, FUNDLEGAL and REFORCO combinations. The rows share one allocation and one supplier,
 * both looked up from rows already present. The process number and the PKEMP keys continue from
 * the current maxima. The order of the array matters: the reinforcement row and the final link to
 * the process find their targets by position from the first new key.
 */
#include "demo/DemoLicitacaoEmpenho.h"

#include "platform/db/Connection.h"
#include "platform/text/Currency.h"

#include <QDate>

namespace demo {

using platform::Currency;
using platform::db::Connection;

namespace {

constexpr int kPrefeitura = 1;

// Runs the query with the bound values and returns the first column of the first row as an int. It
// returns 0 when there is no row or the value is NULL, so a MAX over an empty table starts
// numbering at 1.
int umValor(Connection& c, const QString& sql, const QVariantList& valores = {})
{
    auto q = c.query(sql);
    q.execute(valores);
    const int valor = q.next() && !q.isNull(0) ? q.value(0).toInt() : 0;
    q.close();
    return valor;
}

// Converts a value in cents into a Currency, so 4500000 becomes 45000.00.
QVariant dinheiro(qint64 centavos)
{
    return QVariant::fromValue(Currency::fromCents(centavos));
}

struct Empenho
{
    int nempg;
    int dia;
    qint64 centavos;
    const char* historico;
    const char* licit;     // nullptr: none
    const char* fundlegal; // nullptr: none
    // Defaults to false, so only the row that lists true is marked as a reinforcement.
    bool reforco = false;
};

} // namespace

void fillLicitacaoEmpenho(Connection& c)
{
    // The prefecture's non-requirement process, a modality record of its own.
    const int processo = umValor(c, QStringLiteral("SELECT MAX(N) FROM (SELECT MAX(NUMLIC) AS N FROM CADLICITACAO "
                                                   "UNION ALL SELECT MAX(NUMLIC) FROM CADLIC)")) + 1;
    // processo is one past the larger of the two tables' maxima, so it collides with neither. For
    // example, maxima of 8 and 12 give 13.
    c.execute(QStringLiteral("INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO, EMPRESA, PROCLIC, MODLIC, LICITACAO, OBS) "
                             "VALUES (?, ?, ?, '000031/16', 'IN01', '3/2016', ?)"),
              {processo, processo, kPrefeitura,
               QStringLiteral("CONTRATAÇÃO DE ARTISTA CONSAGRADO PARA A FESTA DO MUNICÍPIO")});

    // NULL BALCO is compared as an empty string, so it passes the filter. If no allocation
    // matches, ficha is 0.
    const int ficha = umValor(c, QStringLiteral("SELECT MIN(FICHA) FROM DESDIS WHERE EMPRESA = ? AND EXTRA = 'N' "
                                                "AND COALESCE(BALCO, '') NOT STARTING WITH '3211'"),
                              {kPrefeitura});
    const int credor = umValor(c, QStringLiteral("SELECT MIN(CODIF) FROM DESFOR"));
    int pkemp = umValor(c, QStringLiteral("SELECT MAX(PKEMP) FROM DESPES"));
    // The new rows take the keys primeiro through primeiro+5 in array order.
    const int primeiro = pkemp + 1;

    const Empenho empenhos[] = {
        {701, 4, 4500000, "APRESENTAÇÃO MUSICAL NA FESTA DO MUNICÍPIO", nullptr, "INEXIGIBILIDADE"},
        {702, 8, 189000, "ASSINATURA DE PERIÓDICO TÉCNICO DE EDITORA EXCLUSIVA", "INEXIGIBILIDADE", nullptr},
        {703, 12, 1250000, "CURSO DE CAPACITAÇÃO COM INSTRUTOR DE NOTÓRIA ESPECIALIZAÇÃO", "INEXIGIBILIDADE",
         "INEXIGIBILIDADE (ART. 25)"},
        {704, 20, 35000, "REFORÇO DA ASSINATURA DE PERIÓDICO TÉCNICO", "INEXIGIBILIDADE", nullptr, true},
        {705, 21, 0, "EMPENHO ESTIMATIVO SEM VALOR", "INEXIGIBILIDADE", nullptr},
        {706, 22, 78000, "MATERIAL DE EXPEDIENTE", "DISPENSA", nullptr},
    };
    const QString insere = QStringLiteral(
        "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, TPEM, VADEM, CODIF, HISTO, PRODU, LICIT, FUNDLEGAL, REFORCO, "
        "PKEMPA) VALUES (?, ?, ?, ?, 'OR', ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const Empenho& e : empenhos) {
        const QString historico = QString::fromUtf8(e.historico);
        // The pre-increment gives each row the next key. 704's PKEMPA is primeiro+1, which is
        // 702's key. A null pointer stores NULL, and HISTO and PRODU get the same text.
        c.execute(insere, {++pkemp, ficha, e.nempg, QDate(2016, 7, e.dia), dinheiro(e.centavos), credor, historico,
                           historico, e.licit ? QVariant(QString::fromUtf8(e.licit)) : QVariant(),
                           e.fundlegal ? QVariant(QString::fromUtf8(e.fundlegal)) : QVariant(),
                           e.reforco ? QStringLiteral("S") : QStringLiteral("N"),
                           e.reforco ? QVariant(primeiro + 1) : QVariant()});
    }
    // The course was linked to the prefecture's process already.
    c.execute(QStringLiteral("UPDATE DESPES SET NUMLIC = ?, PROCLIC = '000031/16', NUMLICMOD = '0003/16' "
                             "WHERE PKEMP = ?"),
              {processo, primeiro + 2});
}

} // namespace demo
