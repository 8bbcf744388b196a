#pragma once

#include "generation/ContaBancaria.h"
#include "generation/framework/WriterQuery.h"
#include "platform/data/FieldDef.h"
#include "platform/text/Currency.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

// What the treasury files share (TRB, TFR and CTB): the accounts of a
// transfer as the transfer query reads them, the two forms in which an
// account is written (the bank-account file's, which also keys the
// cross-check, and the transfer files'), and the one rule that decides
// whether a transfer stays inside one account.
//
// The three files agree by construction: a transfer between two accounts is
// an exit of the origin and an entry of the destination in TRB; a change of
// source is an exit of the origin source and an entry of the destination
// source of the origin account in TFR; and CTB, which reads the cash book,
// adds to the origin account the passage of the money through the destination
// source and takes out the transfers that TRB leaves out. They meet in the
// cross-check only when all three name an account the same way, so the
// cross-check is always fed with CTB's form of the account.
namespace platform {
class ClientDataSet;
}

namespace generation {

class IssueSink;
class WriterContext;
struct RunContext;

// An account of the accounting database (DESCON) with the resource source of
// the detail a treasury row names (DESCON_DETALHE).
struct ContaTesouraria
{
    QString empresa; // DESCON.EMPRESA as text; empty for a detail without account
    QString conta;   // DESCON.CONTA: the ledger number (the journal's Conta), the bank's account
                     // number with its check digit last when the court's columns are not used
    QString classe;  // DESCON.CLASSPI
    QString banco;
    QString agencia;
    QString agenciaXml;
    std::optional<QString> contaXml;
    std::optional<QString> dvContaXml;
    std::optional<QString> balcoTce;
    QString fonte; // FONGRUPO || FONCODIGO || VINGRUPO of the detail
};

// The account in the bank-account file's form (and the cross-check's):
// classes 3, 4 and 5 as their placeholders, any other class from its columns
// (the court's columns when ContaTce is "S"); `tipo` is the class in two
// digits ("00" when empty).
struct ContaCtb
{
    QString banco;   // three digits
    QString agencia; // four digits
    QString conta;   // twelve digits
    QString digito;  // the check digit (a letter survives)
    QString tipo;    // two digits

    // The key of the account in the file: bank, agency, account, digit, type.
    QString chave() const;
    // The check digit as the file's one-character field holds it.
    QString digitoArquivo() const;
    // The class digit alone, the form in which the cross-check keeps the type.
    QString classe() const;
};
ContaCtb normalizaContaCtb(const ContaTesouraria& conta, const QString& ContaTce);

// A check digit in the bank-account file's form: its first character, a blank
// when there is none. An account without digit is written with a blank, so a
// record read back from a file and the account it came from compare equal
// only in this form.
QString digitoCtb(const QString& digito);

// Whether the class is one of the court's five.
bool classeValida(const QString& classe);

// The account as the transfer files select it: classes 3, 4 and 5 with their
// placeholder bank and agency, class 3 with 999999999999 and classes 4 and 5
// with the account's `balco_tce`; any other class from its columns, "000",
// "0000" and "000000000000" when missing.
struct ContaSelecionada
{
    QString banco;
    QString agencia;
    QString contaCorrente;
};
ContaSelecionada selecionaConta(const ContaTesouraria& conta, const QString& ContaTce);

// The account as the records of the transfer files write it: the selected
// account normalised (VerificaTipoContaCorrente, which logs what is missing or
// invalid). An account without class is logged and normalised from its own
// columns as a bank account, never left with another account's values.
ContaCorrente normalizaContaRegistro(IssueSink& issues, const ContaSelecionada& selecionada,
                                     const ContaTesouraria& conta, const QString& CodEmpresa);

// One transfer between two account details (TRANSFERENCIA).
struct Transferencia
{
    ContaTesouraria origem;
    ContaTesouraria destino;
    platform::Currency valor;
};

// The transfers of the entity's accounts dated between :INICIO and :FIM in
// the month :MES, by date and number: the origin and destination accounts and
// details with their columns. The destination may belong to another entity.
extern const WriterQuery kTransferencias;
SqlParams parametrosTransferencias(const RunContext& run, const QDate& inicio, const QDate& fim);
// The transfer on the current row of the query's rows.
Transferencia transferenciaDe(const platform::ClientDataSet& rows);

// Whether the transfer stays inside one account of the entity: both accounts
// the entity's and the same account in the bank-account file's form. Such a
// transfer is no bank transfer (TRB leaves it out); with one source on both
// sides CTB takes it out of the account's entries and exits.
bool mesmaConta(const Transferencia& t, const QString& ContaTce);

// Whether the transfer changes its resource source: both sources known and
// different.
bool fontesDiferentes(const Transferencia& t);

// Adds an amount to the cross-check under the account in the bank-account
// file's form, the source in six digits and the direction ("ENT", "SAI").
void alimentaComparativo(WriterContext& ctx, const ContaCtb& conta, const QString& fonte, const QString& tipo,
                         const QString& registro, platform::Currency valor);

// A work table saved for the user's inspection ("temporario1.XML"): its
// columns (name, type, size) and rows, written in the program's folder.
struct ColunaTrabalho
{
    const char* nome;
    platform::FieldType tipo;
    int tamanho;
};
void salvaTabelaTrabalho(const QString& arquivo, const std::vector<ColunaTrabalho>& colunas,
                         const std::vector<QVariantList>& linhas);

} // namespace generation
