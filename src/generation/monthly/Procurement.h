#pragma once

#include "generation/monthly/BudgetKey.h"

#include <QString>
#include <optional>
#include <vector>

// The procurement under which a commitment was made, as the commitment record
// writes it: the court's modality, and for a waiver or an inexigibility the
// legal basis, the justification and the reason for the choice of supplier.
namespace generation {

// The court's procurement modality of a commitment: the linked contract's
// modality when it has one, otherwise by the commitment's procurement text
// (DESPES.LICIT); a competition ("MAT / SERV - CONCORRENCIA") is one of works
// ("08") when the commitment names a works, else "07"; any other text "99".
QString modalidadeLicitacao(const std::optional<QString>& contractModality, const QString& LICIT, bool hasWorks);

// Whether `value` occurs in a comma-separated list text such as "10,11" (as a
// part of the text: an empty value occurs nowhere).
bool occursIn(const QString& value, const QString& list);

// What the commitment row gives: its own columns, and the contract's when the
// commitment names one (std::nullopt for a null column or no contract).
struct CommitmentProcurement
{
    QString NEMPG;
    QString LICIT;
    QString PROCLIC; // DESPES.PROCLIC
    QString PROC;    // DESPES.PROC
    bool hasWorks = false;
    bool hasContract = false;
    std::optional<QString> modalidade_lic;
    std::optional<QString> fundamentacaoLegal;
    std::optional<QString> justificativa;
    std::optional<QString> razaoEscolha;
    std::optional<QString> contractPROCLIC;
    std::optional<QString> NPROLI;
    std::optional<QString> NUM_INSTRCONTRATO;
    std::optional<QString> TIPOCO;
};

// The procurement fields of the commitment record, before formatting.
struct ProcurementFields
{
    QString modalidadeLicitacao;
    QString fundamentacaoLegal;
    QString JustificativaDispensa;
    QString razaoEscolha;
    QString nroProcLicitacao;
    QString anoProcLicitacao;
    QString nroProcAdmCorrespondente;
    QString nroInstrumentoContrato;
    QString Assunto;
};

// The fields, and the findings of the modality block in the order they are
// logged (modality empty; for a waiver or an inexigibility the legal basis,
// the procedure number, the justification and the reason).
struct ProcurementOutcome
{
    ProcurementFields fields;
    std::vector<KeyIssue> issues;
};

ProcurementOutcome procurementOf(const CommitmentProcurement& row);

} // namespace generation
