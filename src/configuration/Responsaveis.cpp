/*
 * Fills the RESPONSAVEIS registry either from the role columns of each entity in TABEMPRESA or
 * from the previous year's database. kColunas sets the column order shared by the SELECT list, the
 * INSERT placeholders, the value lists and the width fitting. kGrupos sets how each role's columns
 * are named. Both imports run in one transaction on the current database. The entity import
 * catches platform::Error and returns it as text, while the previous-year copy lets it propagate.
 */
#include "configuration/Responsaveis.h"

#include "platform/Errors.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace configuration {

using platform::db::Connection;

namespace {

// Keeps only the ASCII digits 0 to 9; every other character, including a separator, is dropped.
QString digitos(const QString& texto)
{
    QString d;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            d.append(c);
    return d;
}

// A role group of the entity table: the role written, the columns' suffix and
// the names of its office and mandate columns.
struct GrupoCargo
{
    const char* papel;
    const char* sufixo;
    const char* cargo;
    const char* inicio;
    const char* fim;
};
// The other columns of a group are built from its suffix, as NOME_CONT, END_CONT or CPF_CONT. The
// office and mandate column names are given in full because they do not follow that pattern.
const GrupoCargo kGrupos[] = {
    {"CONTADOR", "CONT", "CARGO_CONTADOR", "INIMANDATO_CONTADOR", "FIMMANDATO_CONTADOR"},
    {"TESOUREIRO", "TESOU", "CARGO_TESOU", "INIMANDATO_TESOUREIRO", "FIMMANDATO_TESOUREIRO"},
    {"ORDENADOR", "ORDENA", "CARGO_ORDENA", "INIMANDATO_ORDENADOR", "FIMMANDATO_ORDENADOR"},
    {"FINANÇAS", "FINAN", "CARGO_FINAN", "INIMANDATO_FINANCAS", "FIMMANDATO_FINANCAS"},
    {"AUTORIDADE", "AUTORID", "CARGO_AUTORID", "INIMANDATO_AUTORIDADE", "FIMMANDATO_AUTORIDADE"},
    {"GESTOR", "GESTOR", "CARGO_GESTOR", "INIMANDATO_GESTOR", "FIMMANDATO_GESTOR"},
};

// The registry's columns and their widths (0: not text).
struct Coluna
{
    const char* nome;
    int largura;
};
// Every value list is indexed by this order, so a new column needs its entry here, and the INSERT
// and the SELECT follow it.
const Coluna kColunas[] = {
    {"EMPRESA", 0},   {"CODIGO", 0},     {"NOME", 60},       {"CARGO", 50},      {"TIPO_RELAT", 30},
    {"PROVIMENTO", 22}, {"MATRICULA", 30}, {"RG", 14},       {"ORGAO_EXP", 10},  {"CPF", 14},
    {"ENDERECO", 50}, {"NUMERO", 4},     {"COMPLEMENTO", 50}, {"BAIRRO", 30},    {"MUNICIPIO", 60},
    {"ESTADO", 2},    {"CEP", 9},        {"DDDFONE", 2},     {"FONE", 10},       {"FILIACAO", 40},
    {"DATA_INICIO", 0}, {"DATA_FIM", 0}, {"EMAIL", 50},      {"CRC", 20},        {"UF_CRC", 2},
    {"RAZAO_EMPRESA_TERC", 80}, {"CNPJ_EMPRESA_TERC", 18}, {"ATIVO", 1},
};

QString listaColunas()
{
    QStringList nomes;
    for (const Coluna& c : kColunas)
        nomes.append(QString::fromLatin1(c.nome));
    return nomes.join(QStringLiteral(", "));
}

QString insercao()
{
    QStringList marcas;
    for (std::size_t i = 0; i < std::size(kColunas); ++i)
        marcas.append(QStringLiteral("?"));
    // The INSERT gets one "?" per column, 28 in all, matching the value lists built below.
    return QStringLiteral("INSERT INTO RESPONSAVEIS (%1) VALUES (%2)").arg(listaColunas(), marcas.join(u','));
}

int indiceColuna(const char* nome)
{
    for (std::size_t i = 0; i < std::size(kColunas); ++i)
        if (qstrcmp(kColunas[i].nome, nome) == 0)
            return static_cast<int>(i);
    return -1;
}

// The value fitted to its column: a text cut to the column's width, an empty
// text stored as null.
QVariant ajustado(const QVariant& valor, int coluna)
{
    // A text column trims and cuts the value: for NOME (60), "  Ana  " becomes "Ana" and a text of
    // spaces becomes null. Columns of width 0 and null values pass through unchanged.
    const int largura = kColunas[coluna].largura;
    if (largura == 0 || valor.isNull())
        return valor;
    const QString texto = valor.toString().trimmed().left(largura);
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

} // namespace

QString dddDoTelefone(const QString& fone)
{
    // "(11) 3456-7890" gives the digits "1134567890", so the area code is "11" and the number is
    // "34567890", at most ten digits.
    return digitos(fone).left(2);
}

QString numeroDoTelefone(const QString& fone)
{
    return digitos(fone).mid(2, 10);
}

QString numeroDoEndereco(const QString& endereco)
{
    // The last four digits of the whole address are used: "Rua 12, 345" gives the digits "12345",
    // so the number is "2345".
    return digitos(endereco).right(4);
}

int proximoCodigoResponsavel(Connection& conexao)
{
    auto q = conexao.query(QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) FROM RESPONSAVEIS"));
    q.execute();
    // COALESCE makes an empty table give 0, so the first code is 1.
    const int codigo = q.next() ? q.value(0).toInt() + 1 : 1;
    q.close();
    return codigo;
}

ImportacaoEntidades importarResponsaveisDasEntidades(Connection& conexao)
{
    ImportacaoEntidades resultado;
    try {
        platform::db::Transaction transacao(conexao);
        {
            // The import runs only while RESPONSAVEIS is empty. Any existing person makes the
            // function return with zero imported, no error, and nothing committed.
            auto existe = conexao.query(QStringLiteral("SELECT FIRST 1 1 FROM RESPONSAVEIS"));
            existe.execute();
            const bool temPessoa = existe.next();
            existe.close();
            if (temPessoa)
                return resultado;
        }
        // Codes run on from the largest code, across all entities, in the order the rows and
        // groups are read.
        int codigo = proximoCodigoResponsavel(conexao);
        auto entidades = conexao.query(QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA"));
        entidades.execute();
        // The rows are read first: the inserts run on the same transaction.
        std::vector<QVariantList> novas;
        while (entidades.next()) {
            const QVariant empresa = entidades.value(QStringLiteral("EMPRESA"));
            for (const GrupoCargo& g : kGrupos) {
                const QString s = QString::fromLatin1(g.sufixo);
                // col("NOME") reads NOME_CONT for the accountant group, and NOME_GESTOR for the
                // manager group.
                auto col = [&](const QString& raiz) { return entidades.value(raiz + u'_' + s); };
                const QString nome = col(QStringLiteral("NOME")).toString().trimmed();
                if (nome.isEmpty())
                    continue;
                // The list starts as 28 nulls, so every column not set below is inserted as null.
                QVariantList v(static_cast<qsizetype>(std::size(kColunas)));
                auto pos = [&](const char* coluna, const QVariant& valor) {
                    const int i = indiceColuna(coluna);
                    v[i] = ajustado(valor, i);
                };
                const QString endereco = col(QStringLiteral("END")).toString();
                const QString fone = col(QStringLiteral("FONE")).toString();
                pos("EMPRESA", empresa);
                // The post-increment gives this row the current code. A role skipped for its empty
                // name does not use up a code.
                pos("CODIGO", codigo++);
                pos("NOME", nome);
                pos("CARGO", entidades.value(QString::fromLatin1(g.cargo)));
                pos("TIPO_RELAT", QString::fromUtf8(g.papel));
                pos("RG", col(QStringLiteral("RG")));
                pos("ORGAO_EXP", col(QStringLiteral("RG_EMISSOR")));
                pos("CPF", col(QStringLiteral("CPF")));
                pos("ENDERECO", endereco);
                pos("NUMERO", numeroDoEndereco(endereco));
                pos("BAIRRO", col(QStringLiteral("BAIRRO")));
                pos("CEP", col(QStringLiteral("CEP")));
                pos("FILIACAO", col(QStringLiteral("FILIACAO")));
                pos("EMAIL", col(QStringLiteral("EMAIL")));
                pos("MUNICIPIO", col(QStringLiteral("CIDADE")));
                pos("ESTADO", col(QStringLiteral("UF")));
                pos("DDDFONE", dddDoTelefone(fone));
                pos("FONE", numeroDoTelefone(fone));
                pos("DATA_INICIO", entidades.value(QString::fromLatin1(g.inicio)));
                pos("DATA_FIM", entidades.value(QString::fromLatin1(g.fim)));
                // Only the accountant group has CRC columns in the entity table.
                if (s == QLatin1String("CONT")) {
                    pos("CRC", entidades.value(QStringLiteral("CRC_CONT")));
                    pos("UF_CRC", entidades.value(QStringLiteral("UF_CRC_CONT")));
                }
                novas.push_back(std::move(v));
            }
        }
        entidades.close();
        const QString sql = insercao();
        for (const QVariantList& v : novas)
            conexao.execute(sql, v);
        transacao.commit();
        resultado.importados = static_cast<int>(novas.size());
    } catch (const platform::Error& e) {
        // After a failure nothing was committed, so the result reports zero rows and carries the
        // error's message.
        resultado.importados = 0;
        resultado.erro = QString::fromUtf8(e.what());
    }
    return resultado;
}

int importarResponsaveisDoExercicioAnterior(Connection& atual, Connection& anterior, bool excluirAnteriores,
                                            int exercicio)
{
    // All rows of the previous database are read before the current database's transaction begins.
    std::vector<QVariantList> copias;
    {
        auto q = anterior.query(QStringLiteral("SELECT %1 FROM RESPONSAVEIS ORDER BY EMPRESA, CODIGO")
                                    .arg(listaColunas()));
        q.execute();
        while (q.next()) {
            QVariantList v;
            for (int i = 0; i < static_cast<int>(std::size(kColunas)); ++i)
                v.append(ajustado(q.value(i), i));
            copias.push_back(std::move(v));
        }
        q.close();
    }

    platform::db::Transaction transacao(atual);
    // The delete and the inserts are committed together by the single commit at the end.
    if (excluirAnteriores)
        atual.execute(QStringLiteral("DELETE FROM RESPONSAVEIS"));
    // pares holds "empresa|codigo" keys, and codigos holds every code in use by any entity.
    QSet<QString> pares;
    QSet<int> codigos;
    int maior = 0;
    {
        auto q = atual.query(QStringLiteral("SELECT EMPRESA, CODIGO FROM RESPONSAVEIS"));
        q.execute();
        while (q.next()) {
            const int codigo = q.value(1).toInt();
            pares.insert(q.value(0).toString() + u'|' + QString::number(codigo));
            codigos.insert(codigo);
            maior = std::max(maior, codigo);
        }
        q.close();
    }
    const int iEmpresa = indiceColuna("EMPRESA");
    const int iCodigo = indiceColuna("CODIGO");
    const int iInicio = indiceColuna("DATA_INICIO");
    const int iFim = indiceColuna("DATA_FIM");
    const QString sql = insercao();
    int copiados = 0;
    for (QVariantList& v : copias) {
        int codigo = v[iCodigo].toInt();
        const QString empresa = v[iEmpresa].toString();
        // With (1,5) already present, a copied (1,5) is skipped. A copied (2,5) finds code 5 taken
        // and, with 9 as the largest code, gets 10. The sets are updated afterwards, so the next
        // clash gets 11.
        if (pares.contains(empresa + u'|' + QString::number(codigo)))
            continue;
        // Another entity holds the code here: the person takes the next free one.
        if (codigos.contains(codigo))
            codigo = maior + 1;
        v[iCodigo] = codigo;
        // Every copied mandate is reset to the whole of the given year, whatever dates it had
        // before.
        v[iInicio] = QDate(exercicio, 1, 1);
        v[iFim] = QDate(exercicio, 12, 31);
        atual.execute(sql, v);
        pares.insert(empresa + u'|' + QString::number(codigo));
        codigos.insert(codigo);
        maior = std::max(maior, codigo);
        ++copiados;
    }
    transacao.commit();
    return copiados;
}

} // namespace configuration
