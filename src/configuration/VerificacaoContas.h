#pragma once

#include "platform/text/Currency.h"

#include <QString>
#include <optional>
#include <vector>

namespace platform {
class ClientDataSet;
}
namespace platform::db {
class Connection;
}

// The bank balances sent to the court in December of the previous exercise
// (record 11 of its CTB file) beside the opening balances of the accounting
// database, account by account and source by source. Nothing is written.
namespace configuration {

// The name of the previous December's file: "CTB1215.txt" for 2016.
QString nomeArquivoCtbDezembro(int exercicio);

// The file in the folder, whatever the case of its name; nullopt when absent.
std::optional<QString> arquivoCtbDezembro(const QString& pasta, int exercicio);

// A bank row (record 11) of the CTB file, its texts by position as the file
// has them.
struct ContaCtb
{
    QString banco, agencia, conta, dv, tipo, fonte;
    platform::Currency saldoFinal;
};
// The record-11 rows of `arquivo` (Windows-1252), other records ignored. An
// unreadable file throws platform::FileError; a balance that is no number
// throws platform::ConversionError naming the file and the line.
std::vector<ContaCtb> lerContasCtb(const QString& arquivo);

// Rebuilds `tabela` (CdsTemp1) empty with the comparison's fields, in this
// order: BANCO1, AGENCIA1, CONTACORRENTE1, DV1, TIPOCONTA1, FR1 (file,
// texts), SALDOFINAL (the December final balance), SALDOINICIAL (the
// database's opening balance), FR2, TIPOCONTA2, DV2, CONTACORRENTE2,
// AGENCIA2, BANCO2, CONTA (database), ordered by CONTA.
//
// With `arquivo`, each record 11 of it (Windows-1252, by position) gives one
// row of the file side; other records are ignored; a balance that is no
// number throws platform::ConversionError. Then every account of the entity
// (DESCON, open or closed) is keyed as the bank-account file keys it (classes
// 3, 4 and 5 by their placeholders, any other class or none from its own
// columns, the court's when CADCLI.CONTATCE is "S") with its source
// (FONGRUPO, FONCODIGO, VINGRUPO); accounts sharing a key are summed, as the
// file sums them, and take the file row of that key, or a row of their own.
//
// A file without any record 11 (empty, not text, written in another encoding,
// another file of the same name) cannot stand for last December: the table is
// left empty, the database is not read, and ArquivoSemContas says so, for the
// window to name the file instead of showing every account as absent from it.
enum class ResultadoVerificacao
{
    Feita,
    ArquivoSemContas,
};
ResultadoVerificacao verificarContasCorrentes(platform::ClientDataSet& tabela, platform::db::Connection& conexao,
                                              int empresa, const std::optional<QString>& arquivo);

} // namespace configuration
