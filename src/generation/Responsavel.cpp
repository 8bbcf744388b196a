/*
 * Turns the text columns of a responsible person's registry row into the values the monthly
 * records write; each function reads only its arguments.
 */
#include "generation/Responsavel.h"

#include "app/Funcoes.h"

namespace generation::responsavel {

QString telefone(const QString& DDDFONE, const QString& FONE)
{
    // Digits are taken from area code and number together, so separators in either drop out before
    // padding.
    return app::StrZero(app::OnlyDigit(DDDFONE + FONE), 10);
}

QString endereco(const QString& ENDERECO, const QString& NUMERO)
{
    // Nothing is trimmed: trailing blanks of ENDERECO stay before the comma.
    return ENDERECO + u',' + NUMERO;
}

QString cep(const QString& CEP)
{
    return app::OnlyDigit(CEP);
}

QString CodProv(const QString& PROVIMENTO)
{
    // CHAR columns come with trailing blanks; the texts are compared as the
    // registry offers them otherwise.
    const QString p = PROVIMENTO.trimmed();
    if (p == QStringLiteral("CARGO EFETIVO"))
        return QStringLiteral("01");
    if (p == QStringLiteral("CARGO COMISSÃO"))
        return QStringLiteral("02");
    if (p == QStringLiteral("TERC. PESSOA FISICA"))
        return QStringLiteral("03");
    if (p == QStringLiteral("TERC. PESSOA JURIDICA"))
        return QStringLiteral("04");
    return QString();
}

QString CodOrd(const QString& TIPO_RELAT)
{
    // Trimmed as in CodProv, so a padded "GESTOR   " still gives "2".
    const QString t = TIPO_RELAT.trimmed();
    if (t == QStringLiteral("GESTOR"))
        return QStringLiteral("2");
    if (t == QStringLiteral("ORDENADOR"))
        return QStringLiteral("3");
    return QString();
}

} // namespace generation::responsavel
