#pragma once

#include <QString>

// How a bank or cash account of the accounting database becomes the bank,
// agency, account and check digit of a court record. Every writer that writes
// an account builds its account columns with PreparaSQL_ContaCorrente,
// normalises each account with VerificaTipoContaCorrente into the writer's
// ContaCorrente and writes what that holds.
//
// Account classes (DESCON.CLASSPI): "1" and "2" are bank accounts and must
// carry a bank of the court's list; "3" (cash), "4" and "5" have no bank
// account and are written with the placeholders 999/9999/999999999999/9,
// 888/8888/888888888888/8 and 777/7777/777777777777/7.
namespace generation {

class IssueSink;
struct RunContext;

// An account as the court's records write it, normalised by
// VerificaTipoContaCorrente. A writer keeps one across its records: an
// account without class leaves the previous account's values in place.
struct ContaCorrente
{
    QString VarTipoConta; // the account class (DESCON.CLASSPI)
    QString VarBanco;     // three digits
    QString VarAgencia;   // four digits
    QString VarContaCor;  // twelve digits
    QString VarDigVerif;  // the check digit
};

// The select-list fragment that gives, for the accounts table under the alias
// `Prefixo` ("H" in the writers), the columns BANCO, AGENCIA, CONTACORRENTE
// and TipoConta, each followed by a comma so that the caller goes on with its
// own columns. With ContaTce = "S" agency and account come from the court's
// columns (Agencia_Xml, Conta_XML joined with DV_Conta_xml). Throws
// platform::Error when `Prefixo` is not a plain SQL alias.
QString PreparaSQL_ContaCorrente(const RunContext& run, const QString& Prefixo);

// Normalises one account into `conta` and logs what is missing or invalid.
// An empty class logs once and leaves `conta` as it was.
void VerificaTipoContaCorrente(IssueSink& issues, ContaCorrente& conta, const QString& TipoConta,
                               const QString& CodEmpresa, const QString& Banco, const QString& Agencia,
                               const QString& Conta);

// Logs a bank code that is not in the court's list of banking institutions.
void ValidaBanco(IssueSink& issues, const QString& Banco, const QString& Conta, const QString& Empresa);

// Whether the bank code is one of the court's list. The whole code counts: a
// short numeric code is read zero-padded to three digits ("1" is 001), and no
// code passes for being part of another.
bool bancoValido(const QString& Banco);

} // namespace generation
