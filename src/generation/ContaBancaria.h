#pragma once

#include <QString>

// How a bank or cash account of the accounting database becomes the bank,
// agency, account and check digit of a court record. Every writer that writes
// an account builds its account columns with PreparaSQL_ContaCorrente,
// normalises each account with VerificaTipoContaCorrente and writes what that
// leaves in the run state (VarBanco, VarAgencia, VarContaCor, VarDigVerif,
// VarTipoConta).
//
// Account classes (DESCON.CLASSPI): "1" and "2" are bank accounts and must
// carry a bank of the court's list; "3" (cash), "4" and "5" have no bank
// account and are written with the placeholders 999/9999/999999999999/9,
// 888/8888/888888888888/8 and 777/7777/777777777777/7.
namespace generation {

class GeraDudod2016;

// The select-list fragment that gives, for the accounts table under the alias
// `Prefixo` ("H" in the writers), the columns BANCO, AGENCIA, CONTACORRENTE
// and TipoConta, each followed by a comma so that the caller goes on with its
// own columns. With ContaTce = "S" agency and account come from the court's
// columns (Agencia_Xml, Conta_XML joined with DV_Conta_xml). Throws
// platform::Error when `Prefixo` is not a plain SQL alias.
QString PreparaSQL_ContaCorrente(const GeraDudod2016& run, const QString& Prefixo);

// Normalises one account into the run state and logs (file Arq, line Seq)
// what is missing or invalid. An empty class logs once and leaves the
// previous account's values in place.
void VerificaTipoContaCorrente(GeraDudod2016& run, const QString& TipoConta, const QString& CodEmpresa,
                               const QString& Banco, const QString& Agencia, const QString& Conta);

// Logs a bank code that is not in the court's list of banking institutions.
void ValidaBanco(GeraDudod2016& run, const QString& Banco, const QString& Conta, const QString& Empresa);

// Whether the bank code is one of the court's list. The whole code counts: a
// short numeric code is read zero-padded to three digits ("1" is 001), and no
// code passes for being part of another.
bool bancoValido(const QString& Banco);

} // namespace generation
