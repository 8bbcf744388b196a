/*
 * Holds the fixed list of general-balance annexes and the lines each one offers, the grid query,
 * and the rewrite of one annex's stored lines. The annex name is the key that ties them together:
 * balancosGerais supplies it, linhasDoBalanco picks the choices by matching its exact text, the
 * query binds it twice (once to each branch), and gravarVinculosBalanco replaces every stored row
 * under it at once. A window reads the pairs through kSqlVinculosBalanco, offers linhasDoBalanco
 * of the same annex as the choices, and hands the edited pairs back to gravarVinculosBalanco.
 */
#include "configuration/VinculoBalanco.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace configuration {

// The function-local static is built once, on the first call, and the returned reference stays
// valid for the program's life. linhasDoBalanco compares against index 0 and index 1 of this list,
// so reordering it swaps which list of lines each annex gets.
const QStringList& balancosGerais()
{
    static const QStringList b = {QStringLiteral("ANEXO 13"), QStringLiteral("ANEXO 14C")};
    return b;
}

const QStringList& linhasDoBalanco(const QString& balanco)
{
    // In both lists the first entry is "ORDINÁRIA". Each anexo14c entry has a two-digit code
    // joined to its text with no separator, as in "12Transferências do FUNDEB 60%".
    static const QStringList anexo13 = {
        QString::fromUtf8("ORDINÁRIA"),
        QString::fromUtf8("Recursos do Sistema Único de Saúde - SUS"),
        QString::fromUtf8("Recursos do Fundo Nacional de Assistência Social - FNAS"),
        QString::fromUtf8("Recursos do Fundo Nacional de Desenvolvimento da Educação - FNDE"),
        QString::fromUtf8("Contribuição de Intervenção no Domínio Econômico - CIDE"),
        QString::fromUtf8("Contribuição para Serviços de Iluminação Pública"),
        QString::fromUtf8("Regime Próprio de Previdência dos Servidores - RPPS"),
        QString::fromUtf8("Recursos do Estado para Programas de Saúde"),
        QString::fromUtf8("Recursos do FIS"),
        QString::fromUtf8("Recursos do RODEVASTI"),
        QString::fromUtf8("FUNDEB"),
        QString::fromUtf8("Convênios da União Para Sistema Único de Saúde"),
        QString::fromUtf8("Convênios da União para Programas de Educação"),
        QString::fromUtf8("Convênios da União Para Programas de Assistência Social"),
        QString::fromUtf8("Convênios da União Para Para Programas de Combate à Fome"),
        QString::fromUtf8("Convênios da União Para Programas de Saneamento Básico"),
        QString::fromUtf8("Outros Convênios da União"),
        QString::fromUtf8("Convênios do Estado Para Sistema Único de Saúde"),
        QString::fromUtf8("Convênios do Estado para Programas de Educação"),
        QString::fromUtf8("Outros Convênios do Estado"),
        QString::fromUtf8("Outros Convênios"),
        QString::fromUtf8("Operações de Crédito - Finalidade Específica"),
    };
    static const QStringList anexo14c = {
        QString::fromUtf8("ORDINÁRIA"),
        QString::fromUtf8("11Receitas de Impostos e de Transferência de Impostos - Educação"),
        QString::fromUtf8("12Transferências do FUNDEB 60%"),
        QString::fromUtf8("13Transferências do FUNDEB 40%"),
        QString::fromUtf8("14Transferência de Recursos do Fundo Nacional do Desenvolvimento da Educação - FNDE"),
        QString::fromUtf8("15Transferência de Convênios do União - Educação"),
        QString::fromUtf8("16Transferências de Convênios da Estado - Educação"),
        QString::fromUtf8("19Outros Recursos Destinados à Educação"),
        QString::fromUtf8("21Receitas de Impostos e de Transferência de Impostos - Saúde"),
        QString::fromUtf8("22Transferência de Recursos do Sistema Único de Saúde - SUS"),
        QString::fromUtf8("23Transferências de Convênios União - Saúde"),
        QString::fromUtf8("24Transferências de Convênios do Estado - Saúde"),
        QString::fromUtf8("29Outros Recursos Destinados à Saúde"),
        QString::fromUtf8("31Transferência de Recursos do Fundo Nacional de Assistência Social - FNAS"),
        QString::fromUtf8("32Transferências de Convênios - Assistência Social"),
        QString::fromUtf8("33Transferências de Convênios da União - Assistência Social"),
        QString::fromUtf8("34Transferências de Convênios do Estado - Assistência Social"),
        QString::fromUtf8("35Transferência de Recursos do Fundo de Investimentos Sociais"),
        QString::fromUtf8("39Outros Recursos Destinados à Assistência Social"),
        QString::fromUtf8("41Recursos destinados ao RPPS - Plano Previdenciário"),
        QString::fromUtf8("42Recursos destinados ao RPPS - Plano Financeiro"),
        QString::fromUtf8("60Recursos próprios dos consórcios"),
        QString::fromUtf8("70Recursos de Operações de Crédito"),
        QString::fromUtf8("71Recursos de Alienação de Bens/Ativos"),
        QString::fromUtf8("91Transferencias do Fundo de Desenvolvimento do Sist.Rodoviário QV - RODEVASTI"),
        QString::fromUtf8("92Outros Convênios do Estado"),
        QString::fromUtf8("93Outros Convênios da União"),
        QString::fromUtf8("99Outras Destinações Vinculadas de Recursos"),
    };
    // An unknown annex gets this empty static, so the caller still receives a reference that stays
    // valid.
    static const QStringList nenhuma;
    // The comparison is exact and case-sensitive: "anexo 13", or the name with a trailing space,
    // gets the empty list.
    if (balanco == balancosGerais().at(0))
        return anexo13;
    if (balanco == balancosGerais().at(1))
        return anexo14c;
    return nenhuma;
}

// The annex test sits in the LEFT JOIN's ON clause and not in the WHERE clause. So a pair that has
// a line stored only under another annex still appears, with a null VINCULO, instead of dropping
// out. The INNER JOIN drops any pair whose FONCODIGO has no description row. Both branches bind
// the same annex, so a pair used by both RECDIS and DESDIS comes out of the UNION as a single row.
// ORDER BY 1, 2 sorts by FONGRUPO and then by FONCODIGO.
const QString kSqlVinculosBalanco = QStringLiteral(
    "SELECT R.FONGRUPO, R.FONCODIGO, F.FONCODIGODESC, V.VINCULO FROM RECDIS R "
    "INNER JOIN FONCODIGO F ON F.FONCODIGO = R.FONCODIGO "
    "LEFT JOIN CADVINCULO_FR_BG_QV V ON V.FONGRUPO = R.FONGRUPO AND V.FONCODIGO = R.FONCODIGO "
    "AND V.BALANCO = :BALANCO1 WHERE R.EXTRA = 'N' "
    "UNION "
    "SELECT D.FONGRUPO, D.FONCODIGO, F.FONCODIGODESC, V.VINCULO FROM DESDIS D "
    "INNER JOIN FONCODIGO F ON F.FONCODIGO = D.FONCODIGO "
    "LEFT JOIN CADVINCULO_FR_BG_QV V ON V.FONGRUPO = D.FONGRUPO AND V.FONCODIGO = D.FONCODIGO "
    "AND V.BALANCO = :BALANCO2 WHERE D.EXTRA = 'N' "
    "ORDER BY 1, 2");

void gravarVinculosBalanco(platform::db::Connection& conexao, const QString& balanco,
                           const std::vector<VinculoBalanco>& linhas)
{
    // The delete and the inserts share this transaction. An exception from any execute leaves the
    // function before commit.
    platform::db::Transaction t(conexao);
    // An empty `linhas` leaves the annex with no stored rows at all.
    conexao.execute(QStringLiteral("DELETE FROM CADVINCULO_FR_BG_QV WHERE BALANCO = ?"), {balanco});
    const QString inserir = QStringLiteral(
        "INSERT INTO CADVINCULO_FR_BG_QV (BALANCO, FONGRUPO, FONCODIGO, VINCULO) VALUES (?, ?, ?, ?)");
    // Every row is written under the `balanco` parameter, since VinculoBalanco has no annex field
    // of its own.
    for (const VinculoBalanco& l : linhas)
        conexao.execute(inserir, {balanco, l.fonGrupo, l.fonCodigo, l.vinculo});
    t.commit();
}

} // namespace configuration
