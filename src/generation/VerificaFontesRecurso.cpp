/*
 * Checks resource sources before generation. For open accounts, expense sheets and expense budget
 * sheets, verificaFichas compares the descriptions of group, especificação and detalhamento with
 * the court's standard table. verificaNaturezas checks that each budget revenue sheet's source
 * suits its revenue nature. verificaOrcamento finds budget sheets whose source differs from that
 * of the matching available sheet. sourceChecks reads the standard table once and runs the three
 * checks in that order. Each finding becomes a "FonteDeRecurso" log row and sets either
 * Advertencia or ErrosGeral in RunState. In monthly runs the first two checks are limited to the
 * run's entity.
 */
#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "generation/FontePadrao.h"
#include "generation/GeraDudod2016.h"
#include "generation/VerificaConfiguracao.h"
#include "platform/db/Connection.h"

#include <QHash>
#include <iterator>

// The resource-source checks of a run: each problem is a row of the error
// log; the run decides afterwards whether it may go on.
namespace generation {

namespace {

// The log category shared by every row these checks write.
const QString kFonteDeRecurso = QStringLiteral("FonteDeRecurso");

// Wraps the text in double quotes, so that codes and sources stand out inside the long
// revenue-nature message.
QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// The three kinds of rows whose source is looked up, in the order the rows
// come (by kind, entity and sheet).
struct TipoLinha
{
    // The label used for the row's kind in log texts.
    const char* tipo;
    // The menu path placed before a level's correction text when the code is missing from the
    // standard table.
    const char* caminho;
};
// Indexed by the TIPO column of consultaFichas: 0 for accounts, 1 for expense sheets, 2 for
// expense budget sheets. The order must match the literals in that query.
const TipoLinha kTipos[] = {
    {"Conta Corrente", "Acesse Contas > Conta Corrente > Manutencao > "},
    {"Ficha de DESPESA no Contas", "Acesse Contas > Despesa > Fichas da Despesa > Manutencao de Ficha > "},
    {"Ficha de DESPESA no Orçamento", "Acesse Orcamento > Despesa > Orcamento da Despesa > "},
};

// One level of a source code. The code and description columns are positions in consultaFichas'
// result: codes at 3, 4 and 5, descriptions at 6, 7 and 8.
struct Nivel
{
    FontePadrao::Nivel nivel;
    int colunaCodigo;
    int colunaDescricao;
    int tamanhoDescricao; // of the standard description compared; 0: whole
    const char* prefixo;
    const char* mensagem;
};
// Only the detalhamento is compared against a truncated standard text. A sheet holding the first
// 40 characters of a 55-character standard description therefore counts as equal.
const Nivel kNiveis[] = {
    {FontePadrao::Nivel::Grupo, 3, 6, 0, "Atualize a Descrição do Grupo - ",
     "Indique em Fonte de Recurso no campo GRUPO, um código válido, conf. Subanexo V do DUDOD-QV"},
    {FontePadrao::Nivel::Especificacao, 4, 7, 0, "Atualize a Descrição da Especificação - ",
     "Indique em Fonte de Recurso no campo CÓDIGO, uma ESPECIFICACÃO válida, conf. Subanexo V do DUDOD-QV"},
    {FontePadrao::Nivel::Detalhamento, 5, 8, 40, "Atualize a Descrição do Detalhamento - ",
     "Indique em Código de Aplicação no campo GRUPO, um DETALHAMENTO válido, conf. Subanexo V do DUDOD-QV"},
};

// Sheets and accounts with their source and the descriptions of its parts.
// The union, which drops repeated rows by sorting them, takes only the narrow
// keys and codes; the descriptions join afterwards (sorted along with the
// rows, they made most of the checks' time on a large plan).
QString consultaFichas(bool daEntidade)
{
    // The named parameter :EMPRESA appears in all three branches, and verificaFichas binds it once
    // by name.
    const QString entidade = daEntidade ? QStringLiteral(" AND X.EMPRESA = :EMPRESA") : QString();
    const QString fonte = QStringLiteral("X.FONGRUPO, X.FONCODIGO, X.VINGRUPO FROM ");
    // A NULL EMPRESA becomes 0. FICHA is cast to text so that it unions with the account code
    // CONTAC. The left joins keep rows whose codes have no description row, giving them a NULL
    // description. Rows come ordered by kind, entity and code.
    return QStringLiteral("SELECT U.TIPO, U.EMPRESA, U.CODIGO, U.FONGRUPO, U.FONCODIGO, U.VINGRUPO, G.FONGRUPODESC, "
                          "C.FONCODIGODESC, V.VINGRUPONOME FROM (SELECT 0 AS TIPO, COALESCE(X.EMPRESA, 0) AS EMPRESA, "
                          "X.CONTAC AS CODIGO, ") +
           fonte + QStringLiteral("DESCON X WHERE X.DATA_ENCERRA IS NULL") + entidade +
           QStringLiteral(" UNION SELECT 1, COALESCE(X.EMPRESA, 0), CAST(X.FICHA AS VARCHAR(20)), ") + fonte +
           QStringLiteral("DESDIS X WHERE X.FICHA_EXTRA IS NULL") + entidade +
           QStringLiteral(" UNION SELECT 2, COALESCE(X.EMPRESA, 0), CAST(X.FICHA AS VARCHAR(20)), ") + fonte +
           QStringLiteral("DESORC X WHERE 1 = 1") + entidade +
           QStringLiteral(") U LEFT JOIN FONGRUPO G ON G.FONGRUPO = U.FONGRUPO "
                          "LEFT JOIN FONCODIGO C ON C.FONCODIGO = U.FONCODIGO "
                          "LEFT JOIN VINGRUPO V ON V.VINGRUPO = U.VINGRUPO ORDER BY 1, 2, 3");
}

// How a sheet's description of one level compares with the court's.
enum class Comparacao
{
    // This is also the result when the sheet has no code at that level (NULL column), a case that
    // is not cached.
    SemPadrao, // the court's table does not list the code
    Igual,
    Diferente,
};

// In a monthly run only the entity's rows are read; a planning run reads every entity's.
void verificaFichas(GeraDudod2016& run, const FontePadrao& padrao, bool mensal)
{
    RunState& s = run.state();
    platform::db::Query q = run.dm().Conexao.connection().query(consultaFichas(mensal));
    if (mensal)
        q.bind(QStringLiteral("EMPRESA"), run.context().entity);
    q.execute();
    // Thousands of sheets share a handful of sources: each level's code and
    // description are compared with the court's once, not once per sheet.
    QHash<QString, Comparacao> comparadas[std::size(kNiveis)];
    // The cache key joins code and description with a separator character, so that pairs such as
    // "1"+"23" and "12"+"3" cannot collide. One cache exists per level.
    const auto comparar = [&](std::size_t n, const Nivel& nivel) {
        if (q.isNull(nivel.colunaCodigo))
            return Comparacao::SemPadrao;
        const QString codigo = q.value(nivel.colunaCodigo).toString();
        const QString descricao = q.value(nivel.colunaDescricao).toString();
        const QString chave = codigo + u'\x1f' + descricao;
        const auto conhecida = comparadas[n].constFind(chave);
        if (conhecida != comparadas[n].constEnd())
            return *conhecida;
        Comparacao c = Comparacao::Igual;
        const std::optional<QString> descricaoPadrao = padrao.descricao(nivel.nivel, codigo);
        // A code missing from the standard table is cached as SemPadrao, so the same unknown code
        // is looked up only once.
        if (!descricaoPadrao) {
            c = Comparacao::SemPadrao;
        } else {
            // An empty standard description never yields Diferente.
            const QString comparada =
                nivel.tamanhoDescricao > 0 ? descricaoPadrao->left(nivel.tamanhoDescricao) : *descricaoPadrao;
            // Most sheets carry the court's text as it is: the case-blind
            // comparison only for those that do not.
            if (!descricaoPadrao->isEmpty() && descricao != comparada &&
                app::Upper(descricao) != app::Upper(comparada))
                c = Comparacao::Diferente;
        }
        comparadas[n].insert(chave, c);
        return c;
    };
    while (q.next()) {
        // All three levels are compared for every row, even after one fails, so that each level's
        // result can be logged on its own.
        Comparacao resultado[std::size(kNiveis)];
        bool todasIguais = true;
        for (std::size_t n = 0; n < std::size(kNiveis); ++n) {
            resultado[n] = comparar(n, kNiveis[n]);
            todasIguais = todasIguais && resultado[n] == Comparacao::Igual;
        }
        if (todasIguais)
            continue;
        // Column 0 is the TIPO literal 0, 1 or 2, which selects the label and the menu path.
        const TipoLinha& tipo = kTipos[q.value(0).toInt()];
        const QString nomeTipo = QString::fromUtf8(tipo.tipo);
        // With group 1, code 110 and detail 0, this gives " Fonte de Recurso: 1.110.0". The text
        // is shared by every level logged for the row.
        const QString fonte = QStringLiteral(" Fonte de Recurso: ") + q.value(3).toString() + u'.' +
                              q.value(4).toString() + u'.' + q.value(5).toString();
        for (std::size_t n = 0; n < std::size(kNiveis); ++n) {
            const Nivel& nivel = kNiveis[n];
            if (resultado[n] == Comparacao::Diferente) {
                // One row can log up to three entries, one per level that is not Igual. Every
                // entry assigns Advertencia, so the last entry logged sets its final value.
                s.Advertencia = !mensal;
                run.Log(kFonteDeRecurso, QStringLiteral("Descrição da Fonte de Recurso diferente que do TCE"),
                        QString::fromUtf8(nivel.prefixo) + fonte,
                        QStringLiteral("Acesse Contas > Cad.Auxiliares > Fonte de Recurso"), 0);
            } else if (resultado[n] == Comparacao::SemPadrao) {
                // A missing code is a warning only in planning runs and only for accounts (TIPO
                // 0). In that case, "Conta Corrente" appears as "Entidade/Conta Corrente - Conta:
                // 2/1234".
                s.Advertencia = !mensal && q.value(0).toInt() == 0;
                run.Log(kFonteDeRecurso, fonte,
                        QStringLiteral("Entidade/") + nomeTipo + QStringLiteral(" - ") + nomeTipo.left(5) +
                            QStringLiteral(": ") + q.value(1).toString() + u'/' + q.value(2).toString().trimmed(),
                        QString::fromUtf8(tipo.caminho) + QString::fromUtf8(nivel.mensagem), 0);
            }
        }
    }
    q.close();
}

// Only budget revenue sheets (EXTRA = 'N') are read, limited to the entity in a monthly run.
void verificaNaturezas(GeraDudod2016& run, const FontePadrao& padrao, bool mensal)
{
    RunState& s = run.state();
    platform::db::Query q = run.dm().Conexao.connection().query(
        mensal ? QStringLiteral("SELECT FICHA, EMPRESA, COD_QV, FONGRUPO, FONCODIGO, VINGRUPO FROM RECDIS "
                                "WHERE EXTRA = 'N' AND EMPRESA = ? ORDER BY FICHA")
               : QStringLiteral("SELECT FICHA, EMPRESA, COD_QV, FONGRUPO, FONCODIGO, VINGRUPO FROM RECDIS "
                                "WHERE EXTRA = 'N' ORDER BY FICHA"));
    if (mensal)
        q.execute({run.context().entity});
    else
        q.execute();
    while (q.next()) {
        const QString codQv = q.value(2).toString();
        // The nature is the result of app::Peganumero on COD_QV, cut to nine characters when
        // COD_QV begins with '9' and to eight otherwise.
        const QString natureza = app::Peganumero(codQv).left(codQv.startsWith(u'9') ? 9 : 8);
        const QString grupo = q.value(3).toString();
        const QString especificacao = q.value(4).toString();
        const QString detalhamento = q.value(5).toString();
        // The standard table's entry for that nature and the sheet's three source parts decide
        // compatibility. A compatible sheet logs nothing.
        if (fonteCompativelComNatureza(padrao.natureza(natureza), grupo, especificacao, detalhamento))
            continue;
        const QString fonte =
            QStringLiteral("Fonte de Recurso: ") + quoted(grupo + u'.' + especificacao + u'.' + detalhamento) + u' ';
        // An incompatible source is always a warning, in either mode, and never counts in
        // ErrosGeral.
        s.Advertencia = true;
        run.Log(kFonteDeRecurso, fonte,
                QStringLiteral("Entidade/Ficha de Receita: ") + q.value(1).toString() + QStringLiteral(" / ") +
                    q.value(0).toString() +
                    QStringLiteral(" Fonte de Recurso não é compatível com a Natureza de Receita. ") +
                    QStringLiteral("De acordo com o SUBANEXO VI (NATUREZA DA RECEITA X FONTE/DESTINAÇÃO DE RECURSOS) "
                                   "do layout vigente, ") +
                    QStringLiteral("a ") + fonte + QStringLiteral(" não é compatível para ser utilizada ") +
                    QStringLiteral("nesta conta ") + quoted(codQv) + u' ',
                QStringLiteral("(Neste Sistema) Acesse Configurações > Fonte de Recurso "), 0);
    }
    q.close();
}

// Budgeted sheets whose source the sheet available for execution does not
// carry, of every entity.
void verificaOrcamento(GeraDudod2016& run)
{
    RunState& s = run.state();
    // IS NOT DISTINCT FROM treats NULL as equal to NULL, so a budget sheet and an available sheet
    // that both lack a part still match. A budget sheet is reported when no available sheet with
    // the same FICHA carries all three parts, including when no available sheet exists at all.
    const struct
    {
        const char* tipo;
        const char* sql;
    } consultas[] = {
        {"Ficha de DESPESA ",
         "SELECT O.FICHA, O.EMPRESA FROM DESORC O WHERE NOT EXISTS (SELECT 1 FROM DESDIS D WHERE D.FICHA = O.FICHA "
         "AND D.FONGRUPO IS NOT DISTINCT FROM O.FONGRUPO AND D.FONCODIGO IS NOT DISTINCT FROM O.FONCODIGO "
         "AND D.VINGRUPO IS NOT DISTINCT FROM O.VINGRUPO) ORDER BY O.FICHA"},
        {"Ficha de RECEITA ",
         "SELECT O.FICHA, O.EMPRESA FROM RECORC O WHERE NOT EXISTS (SELECT 1 FROM RECDIS D WHERE D.FICHA = O.FICHA "
         "AND D.FONGRUPO IS NOT DISTINCT FROM O.FONGRUPO AND D.FONCODIGO IS NOT DISTINCT FROM O.FONCODIGO "
         "AND D.VINGRUPO IS NOT DISTINCT FROM O.VINGRUPO) ORDER BY O.FICHA"},
    };
    // No entity filter is applied here. Each row found counts in ErrosGeral rather than as a
    // warning.
    for (const auto& consulta : consultas) {
        platform::db::Query q = run.dm().Conexao.connection().query(QString::fromLatin1(consulta.sql));
        q.execute();
        while (q.next()) {
            ++s.ErrosGeral;
            run.Log(kFonteDeRecurso, QStringLiteral("ORCAMENTO X DISPONIVEL"),
                    QStringLiteral("Divergência da Fonte de Recurso na ") + QString::fromLatin1(consulta.tipo) +
                        QStringLiteral(": ") + q.value(0).toString() + QStringLiteral(" Ent: ") + q.value(1).toString(),
                    QStringLiteral("Efetue a manutenção da Fonte de Recurso na ficha, nos Módulos: Orçamento e Contas"),
                    0);
        }
        q.close();
    }
}

} // namespace

// The standard table is read once and shared by the first two checks; the budget check does not
// use it.
void VerificaConfiguracao::sourceChecks(GeraDudod2016& run)
{
    const bool mensal = execucaoMensal(run);
    const FontePadrao padrao = FontePadrao::ler(run.dm().Conexao.connection());
    verificaFichas(run, padrao, mensal);
    verificaNaturezas(run, padrao, mensal);
    verificaOrcamento(run);
}

} // namespace generation
