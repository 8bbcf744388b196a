#pragma once

#include "generation/RunHooks.h"

class QDate;

// The checks a generation run makes of the accounting database before it
// writes any file: organ codes of the entities, court codes of the revenue
// sheets, a closed diary for the month, the previous month registered as
// sent, resource sources against the court's standard table and the revenue
// natures, budget against available sources, the court's bank-account fields
// and classes, and (monthly) the payment splits of the month.
namespace generation {

class VerificaConfiguracao : public ConfigurationChecks
{
public:
    // Entities without organ code; budget revenue sheets without court code.
    // Cancels with a plain box ending "Processo Cancelado!".
    bool firstGroup(GeraDudod2016& run) override;
    // The chosen month's diary closed; for a month after January, the previous
    // month registered in TCE_ENVIO. Cancels with a plain box.
    bool secondGroup(GeraDudod2016& run) override;
    // Resource sources of expense sheets, budget sheets and accounts against
    // FONTEREC_PADRAO; sources of revenue sheets against their revenue
    // nature; budget against available sources. Logs (VerificaFontesRecurso.cpp).
    void sourceChecks(GeraDudod2016& run) override;
    // The court's agency and account fields (ContaTce = "S") and, in monthly
    // runs, the account classes. Logs.
    void bankAccountChecks(GeraDudod2016& run) override;
    // Payment orders without split and splits that differ from the
    // installments paid, each asked through the "DIARIO TCE" dialog: either
    // answer ends the run, closing the dialog lets it go on
    // (VerificaPagamentos.cpp).
    bool paymentChecks(GeraDudod2016& run, const QDate& periodStart, const QDate& periodEnd) override;
};

// Installs on the engine the checks above and the bank account by resource
// source cross-check (FonteRecursoComparativo), as the engine makes them
// itself: for a test that replaced them.
void instalarVerificacoes(GeraDudod2016& run);

// Whether the run in progress is monthly ("SUBANEXO II - BALANCETES").
bool execucaoMensal(const GeraDudod2016& run);

} // namespace generation
