/*
 * Builds a side-by-side comparison, in the caller's dataset, of the bank accounts in the previous
 * year's December CTB file and the accounts DESCON registers for one entity. The file's lines of
 * type "11" are read into `Linha` records that fill side 1 and the closing balance. Each DESCON
 * account is normalised by the monthly treasury code and matched on bank, agency, account, digit,
 * type and source, which fills side 2 and the opening balance. A record found on only one side
 * stays half-filled, so the table shows the accounts that one side lacks. `lerContasCtb` uses the
 * same reader to return the file's accounts alone.
 */
#include "configuration/VerificacaoContas.h"

#include "generation/monthly/Treasury.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/files/FileLookup.h"
#include "platform/text/Currency.h"
#include "platform/text/Win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <vector>

namespace configuration {

using platform::FieldType;

QString nomeArquivoCtbDezembro(int exercicio)
{
    // Names the file after the previous year: exercise 2024 gives "CTB1223.txt" and exercise 2001
    // gives "CTB1200.txt".
    return QStringLiteral("CTB12%1.txt").arg((exercicio - 1) % 100, 2, 10, QChar(u'0'));
}

std::optional<QString> arquivoCtbDezembro(const QString& pasta, int exercicio)
{
    const QString caminho = platform::lookupFile(pasta, nomeArquivoCtbDezembro(exercicio));
    // A lookup result that is not an existing regular file is treated as an absent file.
    if (!QFileInfo(caminho).isFile())
        return std::nullopt;
    return caminho;
}

namespace {

// Fields ending in 1 come from the file; fields ending in 2, and `conta`, come from DESCON.
// `temBanco` records whether a DESCON account has already filled side 2.
struct Linha
{
    QString banco1, agencia1, conta1, dv1, tipo1, fr1;
    std::optional<platform::Currency> saldoFinal;
    std::optional<platform::Currency> saldoInicial;
    QString fr2, tipo2, dv2, conta2, agencia2, banco2, conta;
    bool temBanco = false;
};

QString chave(const QString& banco, const QString& agencia, const QString& conta, const QString& dv,
              const QString& tipo, const QString& fonte)
{
    // The '|' separator keeps neighbouring fields from running together when the six parts are
    // joined into one key.
    return QStringList({banco, agencia, conta, dv, tipo, fonte}).join(u'|');
}

// The balance of line `linha` of `arquivo`; one that is no number names the
// file and the line, for the user to find and mend it.
platform::Currency saldoDoArquivo(const QString& texto, const QString& arquivo, int linha)
{
    const std::optional<platform::Currency> valor = platform::Currency::parse(texto.trimmed());
    if (!valor)
        throw platform::ConversionError(QStringLiteral("'%1' não é um valor válido (arquivo \"%2\", linha %3)")
                                            .arg(texto.trimmed(), QDir::toNativeSeparators(arquivo))
                                            .arg(linha));
    return *valor;
}

void lerArquivo(const QString& arquivo, std::vector<Linha>& linhas)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw platform::FileError(QStringLiteral("Não foi possível ler \"%1\": %2").arg(arquivo, f.errorString()));
    int numero = 0;
    while (!f.atEnd()) {
        QByteArray bytes = f.readLine();
        // Counts every physical line, skipped ones included, so an error names the line number the
        // user sees in the file.
        ++numero;
        while (bytes.endsWith('\n') || bytes.endsWith('\r'))
            bytes.chop(1);
        const QString l = platform::fromWin1252(bytes);
        // Only lines of record type "11" carry accounts, and the fixed positions below assume that
        // layout.
        if (!l.startsWith(QLatin1String("11")))
            continue;
        Linha r;
        r.banco1 = l.mid(6, 3);
        r.agencia1 = l.mid(9, 4);
        r.conta1 = l.mid(13, 12);
        r.dv1 = generation::digitoCtb(l.mid(25, 1));
        r.tipo1 = l.mid(26, 2);
        r.fr1 = l.mid(28, 6);
        // A balance that does not parse throws, which aborts the whole read.
        r.saldoFinal = saldoDoArquivo(l.mid(73, 17), arquivo, numero);
        linhas.push_back(r);
    }
}

} // namespace

std::vector<ContaCtb> lerContasCtb(const QString& arquivo)
{
    std::vector<Linha> linhas;
    lerArquivo(arquivo, linhas);
    std::vector<ContaCtb> contas;
    contas.reserve(linhas.size());
    for (const Linha& r : linhas)
        contas.push_back(
            {r.banco1, r.agencia1, r.conta1, r.dv1, r.tipo1, r.fr1, r.saldoFinal.value_or(platform::Currency())});
    return contas;
}

namespace {

QString texto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// CdsTemp1 rebuilt empty with the comparison's fields, ordered by CONTA.
void recriarTabela(platform::ClientDataSet& tabela)
{
    tabela.close();
    tabela.fieldDefs().clear();
    const struct
    {
        const char* nome;
        FieldType tipo;
        int tamanho;
    } campos[] = {
        {"BANCO1", FieldType::FixedChar, 3},          {"AGENCIA1", FieldType::FixedChar, 4},
        {"CONTACORRENTE1", FieldType::FixedChar, 12}, {"DV1", FieldType::FixedChar, 1},
        {"TIPOCONTA1", FieldType::FixedChar, 2},      {"FR1", FieldType::FixedChar, 6},
        {"SALDOFINAL", FieldType::Currency, 0},       {"SALDOINICIAL", FieldType::Currency, 0},
        {"FR2", FieldType::FixedChar, 6},             {"TIPOCONTA2", FieldType::FixedChar, 2},
        {"DV2", FieldType::FixedChar, 1},             {"CONTACORRENTE2", FieldType::FixedChar, 12},
        {"AGENCIA2", FieldType::FixedChar, 4},        {"BANCO2", FieldType::FixedChar, 3},
        {"CONTA", FieldType::FixedChar, 12},
    };
    for (const auto& c : campos)
        tabela.fieldDefs().add(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
    tabela.createDataSet();
}

} // namespace

ResultadoVerificacao verificarContasCorrentes(platform::ClientDataSet& tabela, platform::db::Connection& conexao,
                                              int empresa, const std::optional<QString>& arquivo)
{
    std::vector<Linha> linhas;
    // With no file the comparison still runs, listing each DESCON account with side 1 empty.
    if (arquivo) {
        lerArquivo(*arquivo, linhas);
        if (linhas.empty()) {
            recriarTabela(tabela);
            tabela.setIndexFieldNames(QStringLiteral("CONTA"));
            return ResultadoVerificacao::ArquivoSemContas;
        }
    }
    QHash<QString, std::size_t> porChave;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const Linha& r = linhas[i];
        const QString k = chave(r.banco1, r.agencia1, r.conta1, r.dv1, r.tipo1, r.fr1);
        // Keeps the first file line of a repeated key; later duplicates stay as rows of their own
        // but never receive a DESCON match.
        if (!porChave.contains(k))
            porChave.insert(k, i);
    }

    QString contaTce;
    {
        // The first CADCLI row's CONTATCE, upper-cased, is passed to `normalizaContaCtb`; with no
        // row it is "".
        auto q = conexao.query(QStringLiteral("SELECT FIRST 1 CONTATCE FROM CADCLI"));
        q.execute();
        if (q.next())
            contaTce = texto(q.value(0)).toUpper();
        q.close();
    }
    auto q = conexao.query(QStringLiteral(
        "SELECT CONTA, EMPRESA, CLASSPI, BANCO, AGENCIA, AGENCIA_XML, CONTA_XML, DV_CONTA_XML, BALCO_TCE, "
        "COALESCE(FONGRUPO, '') || COALESCE(FONCODIGO, '') || COALESCE(VINGRUPO, ''), SALDOINICIAL "
        "FROM DESCON WHERE EMPRESA = ? ORDER BY CONTA"));
    q.execute({empresa});
    while (q.next()) {
        generation::ContaTesouraria c;
        c.conta = texto(q.value(0));
        c.empresa = texto(q.value(1));
        c.classe = texto(q.value(2));
        c.banco = texto(q.value(3));
        c.agencia = texto(q.value(4));
        c.agenciaXml = texto(q.value(5));
        if (!q.isNull(6))
            c.contaXml = texto(q.value(6));
        if (!q.isNull(7))
            c.dvContaXml = texto(q.value(7));
        if (!q.isNull(8))
            c.balcoTce = texto(q.value(8));
        c.fonte = texto(q.value(9));
        const platform::Currency saldo =
            q.isNull(10) ? platform::Currency() : q.value(10).value<platform::Currency>();
        const generation::ContaCtb n = generation::normalizaContaCtb(c, contaTce);
        // Builds the key from the same six parts as the file's keys, with the normalised account's
        // `digitoArquivo` in the digit's place.
        const QString k = chave(n.banco, n.agencia, n.conta, n.digitoArquivo(), n.tipo, c.fonte);
        auto it = porChave.constFind(k);
        std::size_t i = 0;
        if (it == porChave.constEnd()) {
            // A DESCON account that the file lacks gets a new row whose side 1 is empty and whose
            // closing balance is missing.
            linhas.push_back(Linha{});
            i = linhas.size() - 1;
            porChave.insert(k, i);
        } else {
            i = *it;
        }
        Linha& r = linhas[i];
        if (!r.temBanco) {
            r.temBanco = true;
            r.banco2 = n.banco;
            r.agencia2 = n.agencia;
            r.conta2 = n.conta;
            r.dv2 = n.digitoArquivo();
            r.tipo2 = n.tipo;
            r.fr2 = c.fonte;
            // The rows arrive ordered by CONTA, so `conta` keeps the lowest account number of its
            // key.
            r.conta = c.conta;
            r.saldoInicial = saldo;
        } else {
            // Accounts the file sums under one key are summed here too.
            r.saldoInicial = *r.saldoInicial + saldo;
        }
    }
    q.close();

    recriarTabela(tabela);
    // Empty texts and missing balances go in as nulls, which keeps a missing side apart from a
    // zero balance.
    auto valor = [](const QString& t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    auto quantia = [](const std::optional<platform::Currency>& v) {
        return v ? QVariant::fromValue(*v) : QVariant();
    };
    for (const Linha& r : linhas)
        tabela.appendRecord({valor(r.banco1), valor(r.agencia1), valor(r.conta1), valor(r.dv1), valor(r.tipo1),
                             valor(r.fr1), quantia(r.saldoFinal), quantia(r.saldoInicial), valor(r.fr2),
                             valor(r.tipo2), valor(r.dv2), valor(r.conta2), valor(r.agencia2), valor(r.banco2),
                             valor(r.conta)});
    // Accepts the appended rows as the table's contents, so they do not remain as pending changes.
    tabela.mergeChangeLog();
    tabela.setIndexFieldNames(QStringLiteral("CONTA"));
    tabela.first();
    return ResultadoVerificacao::Feita;
}

} // namespace configuration
