/*
 * Checks the source code (group, especificação, detail) of expense sheets, bank accounts and
 * revenue sheets against a standard table, and writes back the replacements the user picks.
 * analisarFontes reads the standard table once through FontePadrao::ler and shares it between two
 * passes. Each pass emits a LinhaAnalise row only for a failing sheet, with error flags set and
 * each wrong part replaced by its marker. The user's edits then reach confirmarFontes, which
 * writes a part only when its flag is set and its marker is gone; temSubstituicao applies the same
 * test. criterio builds the quoted lists that codigosDoCriterio and condicaoCriterio read back.
 */
#include "configuration/AnaliseFonteRecurso.h"

#include "app/Funcoes.h"
#include "generation/FontePadrao.h"
#include "platform/db/Connection.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Transaction.h"

#include <QSet>
#include <algorithm>

namespace configuration {

namespace {

using generation::FontePadrao;
using generation::LinhaFontePadrao;

// Strips trailing spaces (U+0020) only, so "01  " gives "01" while leading spaces and other
// whitespace stay. A value padded with spaces then compares equal to the bare code.
QString semBrancosFinais(const QString& texto)
{
    qsizetype n = texto.size();
    while (n > 0 && texto.at(n - 1) == u' ')
        --n;
    return texto.left(n);
}

// A null column gives an empty string, so a null part and an empty one look the same to every
// comparison below.
QString texto(const platform::db::Query& q, int coluna)
{
    return q.isNull(coluna) ? QString() : semBrancosFinais(q.value(coluna).toString());
}

// An absent part of a standard row becomes an empty string. In analisarReceita that empty string
// acts as a wildcard through the isEmpty tests.
QString parte(const std::optional<QString>& p)
{
    return p ? semBrancosFinais(*p) : QString();
}

// Quotes each code and joins them with commas and no spaces: {"1","05"} gives "'1','05'". An empty
// list gives an empty string, which criterioRestringe treats as no restriction.
QString criterio(const QStringList& codigos)
{
    QStringList citados;
    for (const QString& c : codigos)
        citados.append(u'\'' + c + u'\'');
    return citados.join(u',');
}

// Keeps first-seen order and drops duplicates by a linear scan.
void acrescentar(QStringList& lista, const QString& codigo)
{
    if (!lista.contains(codigo))
        lista.append(codigo);
}

// The expense and bank pass: each part against its own row and the first 25
// characters of its description.
void analisarDespesaBanco(platform::db::Connection& c, const FontePadrao& padrao, std::vector<LinhaAnalise>& saida)
{
    // Both branches of the union share one column layout: 0 type, 1 category (empty for banks), 2
    // entity, 3 sheet or account as text, 4 to 7 the codes, 8 to 10 the descriptions. The LEFT
    // JOINs keep a row whose code has no description row, leaving its description null. FICHA is
    // cast so both branches give text in column 3.
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT 'DESPESA', X.CATEC, X.EMPRESA, CAST(X.FICHA AS VARCHAR(20)), X.FONGRUPO, X.FONCODIGO, X.VINGRUPO, "
        "X.VINCODIGO, G.FONGRUPODESC, C.FONCODIGODESC, V.VINGRUPONOME FROM DESDIS X "
        "LEFT JOIN FONGRUPO G ON G.FONGRUPO = X.FONGRUPO LEFT JOIN FONCODIGO C ON C.FONCODIGO = X.FONCODIGO "
        "LEFT JOIN VINGRUPO V ON V.VINGRUPO = X.VINGRUPO WHERE X.FICHA_EXTRA IS NULL "
        "UNION ALL "
        "SELECT 'BANCO', '', X.EMPRESA, X.CONTA, X.FONGRUPO, X.FONCODIGO, X.VINGRUPO, X.VINCODIGO, G.FONGRUPODESC, "
        "C.FONCODIGODESC, V.VINGRUPONOME FROM DESCON X "
        "LEFT JOIN FONGRUPO G ON G.FONGRUPO = X.FONGRUPO LEFT JOIN FONCODIGO C ON C.FONCODIGO = X.FONCODIGO "
        "LEFT JOIN VINGRUPO V ON V.VINGRUPO = X.VINGRUPO"));
    q.execute();
    // Entry i pairs a level with the words added when its code or description fails. Entry i reads
    // code column 4+i, description column 8+i and flag i.
    struct Nivel
    {
        FontePadrao::Nivel nivel;
        const char* codigo;
        const char* descricao;
    };
    const Nivel niveis[] = {
        {FontePadrao::Nivel::Grupo, "Grupo ", "Descrição do Grupo "},
        {FontePadrao::Nivel::Especificacao, "Especificação ", "Descrição da Especificação "},
        {FontePadrao::Nivel::Detalhamento, "Detalhamento ", "Descrição do Detalhamento "},
    };
    while (q.next()) {
        LinhaAnalise l;
        l.tipo = q.value(0).toString().trimmed();
        l.categoria = texto(q, 1);
        l.empresa = q.value(2).toInt();
        l.ficha = texto(q, 3).trimmed();
        const QString codigos[3] = {texto(q, 4), texto(q, 5), texto(q, 6)};
        // The link code (column 7) is carried into the row but never checked in this pass.
        l.fonteSubDetalhamento = texto(q, 7);
        bool* flags[3] = {&l.erroGrupo, &l.erroEspecif, &l.erroDetalhe};
        for (int i = 0; i < 3; ++i) {
            // A null code skips the lookup and counts as unknown, just like a code for which
            // padrao.descricao gives an empty optional.
            const std::optional<QString> padraoDescricao =
                q.isNull(4 + i) ? std::nullopt : padrao.descricao(niveis[i].nivel, codigos[i]);
            if (!padraoDescricao) {
                l.erro += QString::fromUtf8(niveis[i].codigo);
                *flags[i] = true;
            }
            // Only the first 25 characters of each side are compared, after app::Upper, so
            // "Recursos livres do tesouro municipal" and "RECURSOS LIVRES DO TESOURO" can match
            // because both cut to "...DO TESOUR". An unknown code compares the stored description
            // with the empty string. A level can therefore add both of its phrases.
            const QString esperado = app::Upper(padraoDescricao.value_or(QString()).left(25));
            if (esperado != app::Upper(texto(q, 8 + i).left(25))) {
                l.erro += QString::fromUtf8(niveis[i].descricao);
                *flags[i] = true;
            }
        }
        // A sheet with no failing level is not listed.
        if (l.erro.isEmpty())
            continue;
        // fonteRecurso keeps the original codes even for the wrong parts, so the user still sees
        // what was stored.
        l.fonteRecurso = codigos[0] + u'.' + codigos[1] + u'.' + codigos[2];
        // Wrong parts get their markers so that confirmarFontes and temSubstituicao skip them
        // until the user picks a code.
        l.fonteGrupo = l.erroGrupo ? MarcadorGrupo : codigos[0];
        l.fonteEspecificacao = l.erroEspecif ? MarcadorEspecificacao : codigos[1];
        l.fonteDetalhamento = l.erroDetalhe ? MarcadorDetalhamento : codigos[2];
        // With all six phrases the text is 113 characters, and the cut to 100 leaves it ending in
        // "Descrição do Detalham". "Inválido" is lost in that case.
        l.erro = (l.erro + QString::fromUtf8("Inválido")).left(100);
        saida.push_back(std::move(l));
    }
    q.close();
}

// The revenue pass: a sheet is listed exactly when the run's rule rejects
// it; the parts that make it fail are marked, and each criterion holds the
// codes the rubric's rows admit at that level.
void analisarReceita(platform::db::Connection& c, const FontePadrao& padrao, std::vector<LinhaAnalise>& saida)
{
    // Only non-extra revenue sheets are read, in FICHA order. That order survives the stable sort
    // for rows that tie on the other keys.
    platform::db::Query q = c.query(QStringLiteral(
        "SELECT FICHA, EMPRESA, FONGRUPO, FONCODIGO, VINGRUPO, VINCODIGO, COD_QV FROM RECDIS WHERE EXTRA = 'N' "
        "ORDER BY FICHA"));
    q.execute();
    while (q.next()) {
        const QString codQv = q.value(6).toString();
        // The rubric is what app::Peganumero gives for COD_QV, cut to 9 characters when the raw
        // COD_QV starts with '9' and to 8 otherwise. The '9' test looks at COD_QV, not at the
        // extracted digits.
        const QString rubrica = app::Peganumero(codQv).left(codQv.startsWith(u'9') ? 9 : 8);
        const QString g = texto(q, 2);
        const QString e = texto(q, 3);
        const QString d = texto(q, 4);
        // A reference into padrao; it stays valid only while padrao lives, which covers this whole
        // pass.
        const std::vector<LinhaFontePadrao>& linhas = padrao.natureza(rubrica);
        // A sheet is dropped only when the same rule the generation run uses accepts it; an empty
        // rubric is always listed.
        if (!rubrica.isEmpty() && generation::fonteCompativelComNatureza(linhas, g, e, d))
            continue;

        LinhaAnalise l;
        l.tipo = QStringLiteral("RECEITA");
        l.categoria = rubrica;
        l.empresa = q.value(1).toInt();
        l.ficha = q.value(0).toString();
        l.fonteRecurso = g + u'.' + e + u'.' + d;
        l.fonteGrupo = g;
        l.fonteEspecificacao = e;
        l.fonteDetalhamento = d;
        l.fonteSubDetalhamento = texto(q, 5);
        // With no standard rows for the rubric, all three parts are marked and erroCatec is set.
        // The criteria stay empty, so the lookups are unrestricted. The fixed message takes the
        // place of the usual "... Inválido" text.
        if (linhas.empty() || rubrica.isEmpty()) {
            l.fonteGrupo = MarcadorGrupo;
            l.fonteEspecificacao = MarcadorEspecificacao;
            l.fonteDetalhamento = MarcadorDetalhamento;
            l.erroCatec = true;
            l.erro =
                QString::fromUtf8("Rúbrica inválida para consistência. Verifique em Configurações > Config.Receita");
            saida.push_back(std::move(l));
            continue;
        }

        // A standard row accepts the sheet's group when its own group is empty, equal to g or the
        // group marker. For example, a row with group "X" accepts any g.
        auto grupoAceita = [&](const LinhaFontePadrao& p) {
            const QString lg = parte(p.fongrupo);
            return lg.isEmpty() || lg == g || lg == MarcadorGrupo;
        };
        auto especificacaoAceita = [&](const LinhaFontePadrao& p) {
            const QString le = parte(p.foncodigo);
            return le.isEmpty() || le == e || le == MarcadorEspecificacao;
        };
        // grupos collects every row's group. especificacoes collects only rows whose group accepts
        // g. detalhes collects only rows whose group and especificação equal g and e exactly, with
        // no wildcard.
        QStringList grupos;
        QStringList especificacoes;
        QStringList detalhes;
        // algumPar can become true only inside the group test, so algumPar implies algumGrupo.
        bool algumGrupo = false;
        bool algumPar = false;
        for (const LinhaFontePadrao& p : linhas) {
            acrescentar(grupos, parte(p.fongrupo));
            if (grupoAceita(p)) {
                algumGrupo = true;
                acrescentar(especificacoes, parte(p.foncodigo));
                algumPar = algumPar || especificacaoAceita(p);
            }
            if (parte(p.fongrupo) == g && parte(p.foncodigo) == e)
                acrescentar(detalhes, parte(p.vingrupo));
        }
        // Flags come out in three ways: Grupo, possibly with Especificação; Especificação alone;
        // or Detalhamento alone. Detalhamento is flagged only when no other part is, so every
        // listed sheet has at least one flag.
        if (!algumGrupo) {
            l.erro += QStringLiteral("Grupo ");
            l.erroGrupo = true;
            l.fonteGrupo = MarcadorGrupo;
            // Any especificação of the rubric, whichever group is chosen.
            for (const LinhaFontePadrao& p : linhas)
                acrescentar(especificacoes, parte(p.foncodigo));
        }
        // With the group itself wrong, the especificação is judged against
        // every row: it may be right once the group is replaced.
        bool especificacaoAdmitida = algumPar;
        if (!algumGrupo)
            especificacaoAdmitida = std::any_of(linhas.begin(), linhas.end(), especificacaoAceita);
        if (!especificacaoAdmitida) {
            l.erro += QString::fromUtf8("Especificação ");
            l.erroEspecif = true;
            l.fonteEspecificacao = MarcadorEspecificacao;
        }
        // In this branch detalhes holds only the exact (g, e) rows. A pair accepted only through a
        // wildcard row leaves it empty, which makes the detail lookup unrestricted.
        if (algumPar) {
            // The pair passes, so the rule failed on the detail.
            l.erro += QStringLiteral("Detalhamento ");
            l.erroDetalhe = true;
            l.fonteDetalhamento = MarcadorDetalhamento;
        } else {
            // The details of whatever pair the user picks.
            for (const LinhaFontePadrao& p : linhas)
                acrescentar(detalhes, parte(p.vingrupo));
        }
        // Empty entries come from absent parts; removing them keeps only real codes in each
        // criterion.
        grupos.removeAll(QString());
        especificacoes.removeAll(QString());
        detalhes.removeAll(QString());
        l.criterioGRU = criterio(grupos);
        l.criterioESP = criterio(especificacoes);
        l.criterioDET = criterio(detalhes);
        l.erro = (l.erro + QString::fromUtf8("Inválido")).left(100);
        saida.push_back(std::move(l));
    }
    q.close();
}

} // namespace

// All three string keys compare as text, so ficha "10" sorts before "9", and types come out BANCO,
// DESPESA, RECEITA. The stable sort keeps each pass's own order among full ties.
std::vector<LinhaAnalise> analisarFontes(platform::db::Connection& conexao)
{
    const FontePadrao padrao = FontePadrao::ler(conexao);
    std::vector<LinhaAnalise> linhas;
    analisarDespesaBanco(conexao, padrao, linhas);
    analisarReceita(conexao, padrao, linhas);
    std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaAnalise& a, const LinhaAnalise& b) {
        if (a.tipo != b.tipo)
            return a.tipo < b.tipo;
        if (a.categoria != b.categoria)
            return a.categoria < b.categoria;
        if (a.empresa != b.empresa)
            return a.empresa < b.empresa;
        return a.ficha < b.ficha;
    });
    return linhas;
}

// Splits on commas, trims each item and strips one pair of enclosing quotes: "'05', 'XX',," gives
// 05 and XX. A lone "'" is shorter than 2, so it is kept as it is.
QStringList codigosDoCriterio(const QString& criterio)
{
    QStringList codigos;
    for (const QString& item : criterio.split(u',', Qt::SkipEmptyParts)) {
        QString c = item.trimmed();
        if (c.startsWith(u'\'') && c.endsWith(u'\'') && c.size() >= 2)
            c = c.mid(1, c.size() - 2);
        if (!c.isEmpty())
            codigos.append(c);
    }
    return codigos;
}

namespace {

// True only for a non-empty code made wholly of 'X': "XXX" is true, while "5XX" and "" are false.
bool soCuringas(const QString& codigo)
{
    return !codigo.isEmpty() && std::all_of(codigo.begin(), codigo.end(), [](QChar c) { return c == u'X'; });
}

} // namespace

// A single all-wildcard code lifts the restriction: "'5XX','XX'" restricts nothing.
bool criterioRestringe(const QString& criterio)
{
    const QStringList codigos = codigosDoCriterio(criterio);
    return !codigos.isEmpty() && std::none_of(codigos.begin(), codigos.end(), soCuringas);
}

// Parameter names are numbered from the current size of parametros, so several calls sharing one
// vector never reuse a name. Codes without 'X' go into one IN list placed first; for any other
// code only the text before its first 'X' is matched. Example: column FONGRUPO, criterion
// "'1','2XX'", empty vector gives "(FONGRUPO IN (:CRITERIO0) OR FONGRUPO STARTING WITH
// :CRITERIO1)" with values "1" and "2".
QString condicaoCriterio(const QString& coluna, const QString& criterio, ParametrosCriterio& parametros)
{
    if (!criterioRestringe(criterio))
        return QString();
    QStringList exatos;
    QStringList partes;
    auto parametro = [&parametros](const QString& valor) {
        const QString nome = QStringLiteral("CRITERIO%1").arg(parametros.size());
        parametros.emplace_back(nome, valor);
        return u':' + nome;
    };
    for (const QString& codigo : codigosDoCriterio(criterio)) {
        const qsizetype curinga = codigo.indexOf(u'X');
        if (curinga < 0)
            exatos << parametro(codigo);
        else
            partes << coluna + QStringLiteral(" STARTING WITH ") + parametro(codigo.left(curinga));
    }
    if (!exatos.isEmpty())
        partes.prepend(coluna + QStringLiteral(" IN (") + exatos.join(QStringLiteral(", ")) + u')');
    return u'(' + partes.join(QStringLiteral(" OR ")) + u')';
}

// Applies the same three tests confirmarFontes uses to decide whether a row writes anything.
bool temSubstituicao(const LinhaAnalise& l)
{
    return (l.erroGrupo && l.fonteGrupo != MarcadorGrupo) ||
           (l.erroEspecif && l.fonteEspecificacao != MarcadorEspecificacao) ||
           (l.erroDetalhe && l.fonteDetalhamento != MarcadorDetalhamento);
}

// All rows share one transaction. A row with nothing replaced is skipped and not counted. A
// replaced detail writes VINGRUPO and VINCODIGO together, from fonteDetalhamento and
// fonteSubDetalhamento. BANCO keys DESCON by CONTA as text. DESPESA, and every other type, key
// their two tables by FICHA converted with toInt.
Confirmacao confirmarFontes(platform::db::Connection& conexao, const std::vector<LinhaAnalise>& linhas)
{
    Confirmacao resultado;
    platform::db::Transaction transacao(conexao);
    for (const LinhaAnalise& l : linhas) {
        QStringList atribuicoes;
        QVariantList valores;
        if (l.erroGrupo && l.fonteGrupo != MarcadorGrupo) {
            atribuicoes << QStringLiteral("FONGRUPO = ?");
            valores << l.fonteGrupo;
        }
        if (l.erroEspecif && l.fonteEspecificacao != MarcadorEspecificacao) {
            atribuicoes << QStringLiteral("FONCODIGO = ?");
            valores << l.fonteEspecificacao;
        }
        const bool detalhe = l.erroDetalhe && l.fonteDetalhamento != MarcadorDetalhamento;
        if (detalhe) {
            atribuicoes << QStringLiteral("VINGRUPO = ?") << QStringLiteral("VINCODIGO = ?");
            valores << l.fonteDetalhamento << l.fonteSubDetalhamento;
        }
        if (atribuicoes.isEmpty())
            continue;
        QStringList tabelas;
        QString mensagem;
        QVariant chave = l.ficha;
        QString coluna = QStringLiteral("FICHA");
        if (l.tipo == u"BANCO") {
            tabelas << QStringLiteral("DESCON");
            coluna = QStringLiteral("CONTA");
            mensagem = QString::fromUtf8("Erro na atualização da Fonte de Recurso na Conta Banco.\rErro: ");
        } else if (l.tipo == u"DESPESA") {
            tabelas << QStringLiteral("DESDIS") << QStringLiteral("DESORC");
            chave = l.ficha.toInt();
            mensagem = QString::fromUtf8("Erro na atualização da Fonte de Recurso na Despesa.\rErro: ");
        } else {
            tabelas << QStringLiteral("RECORC") << QStringLiteral("RECDIS");
            chave = l.ficha.toInt();
            mensagem = QString::fromUtf8("Erro na atualização da Fonte de Recurso na Receita.\rErro: ");
        }
        try {
            // Before the detail is written, its VINGRUPO must have at least one VINCODIGO row. If
            // none exists, one with code '000' and a fixed name is inserted in the same
            // transaction.
            if (detalhe) {
                platform::db::Query existe =
                    conexao.query(QStringLiteral("SELECT FIRST 1 1 FROM VINCODIGO WHERE VINGRUPO = ?"));
                existe.execute({l.fonteDetalhamento});
                const bool temVinculo = existe.next();
                existe.close();
                if (!temVinculo)
                    conexao.execute(
                        QStringLiteral("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) "
                                       "VALUES (?, '000', ?)"),
                        {l.fonteDetalhamento, QString::fromUtf8("recursos que não se enquadram nos detalh")});
            }
            QVariantList comChave = valores;
            comChave << chave;
            // The same SET list and values, with the key appended last, update each of the row's
            // tables in order.
            for (const QString& tabela : tabelas)
                conexao.execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                    .arg(tabela, atribuicoes.join(QStringLiteral(", ")), coluna),
                                comChave);
        } catch (const platform::db::DatabaseError& e) {
            // The first database error undoes every row written so far. linhasGravadas still holds
            // the rows counted before the failure.
            transacao.rollback();
            resultado.ok = false;
            resultado.mensagem = mensagem + e.message();
            return resultado;
        }
        // Counts sheets, not UPDATE statements: a revenue row touching two tables adds one.
        ++resultado.linhasGravadas;
    }
    transacao.commit();
    return resultado;
}

// Reads each description table whole and collects the codes to change. The UPDATEs run only after
// the query is closed, and all three tables are committed together at the end.
void atualizarDescricoesFontes(platform::db::Connection& conexao)
{
    const FontePadrao padrao = FontePadrao::ler(conexao);
    platform::db::Transaction transacao(conexao);
    struct Tabela
    {
        const char* tabela;
        const char* codigo;
        const char* descricao;
        FontePadrao::Nivel nivel;
        int tamanho; // 0: whole
    };
    const Tabela tabelas[] = {
        {"FONGRUPO", "FONGRUPO", "FONGRUPODESC", FontePadrao::Nivel::Grupo, 0},
        {"FONCODIGO", "FONCODIGO", "FONCODIGODESC", FontePadrao::Nivel::Especificacao, 0},
        {"VINGRUPO", "VINGRUPO", "VINGRUPONOME", FontePadrao::Nivel::Detalhamento, 40},
    };
    for (const Tabela& t : tabelas) {
        std::vector<std::pair<QString, QString>> mudar;
        platform::db::Query q = conexao.query(
            QStringLiteral("SELECT %1, %2 FROM %3")
                .arg(QString::fromLatin1(t.codigo), QString::fromLatin1(t.descricao), QString::fromLatin1(t.tabela)));
        q.execute();
        while (q.next()) {
            const QString codigo = q.value(0).toString();
            std::optional<QString> novo = padrao.descricao(t.nivel, codigo);
            // A code with no standard description, or an empty one, keeps its stored text.
            if (!novo || novo->isEmpty())
                continue;
            // VINGRUPONOME takes only the first 40 characters, and the comparison uses that cut
            // text. A stored name equal to the standard's first 40 characters is left alone.
            if (t.tamanho > 0)
                *novo = novo->left(t.tamanho);
            // A null stored description compares as the empty string, so it is filled whenever the
            // standard has text.
            if (app::Upper(*novo) != app::Upper(q.isNull(1) ? QString() : q.value(1).toString()))
                mudar.emplace_back(codigo, *novo);
        }
        q.close();
        for (const auto& [codigo, descricao] : mudar)
            conexao.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                .arg(QString::fromLatin1(t.tabela), QString::fromLatin1(t.descricao),
                                     QString::fromLatin1(t.codigo)),
                            {descricao, codigo});
    }
    transacao.commit();
}

} // namespace configuration
