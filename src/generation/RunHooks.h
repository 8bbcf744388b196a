#pragma once

#include <QDate>

// The places of a run where the configuration checks, the database
// corrections and the bank-account cross-check plug in. The engine makes the
// real ones (VerificaConfiguracao, AjustesBaseDados, FonteRecursoComparativo);
// tests put others in their place (GeraDudod2016::setConfigurationChecks and
// the like). A method a test's class leaves alone accepts and changes
// nothing. They reach the run through the engine: its state, request, data
// module, window and Log.
namespace generation {

class GeraDudod2016;

// The checks that can cancel a run or log configuration errors.
class ConfigurationChecks
{
public:
    virtual ~ConfigurationChecks() = default;

    // Every run, before the options are read: entities without organ code,
    // revenue sheets without court code. False cancels the run (after the
    // check has shown its message).
    virtual bool firstGroup(GeraDudod2016& run);
    // Monthly runs, before the error log is created: a closed diary for the
    // month, the previous month registered as sent. False cancels the run
    // (after the check has shown its message and sent the user back).
    virtual bool secondGroup(GeraDudod2016& run);
    // Every run, after the database corrections: resource sources of sheets
    // and accounts, sources against revenue natures, budget against available
    // sources. Logs; the run stops afterwards when an error was logged.
    virtual void sourceChecks(GeraDudod2016& run);
    // Every run, once CodMunic and ContaTce are read: the court's bank-account
    // fields and (monthly) the account classification. Logs.
    virtual void bankAccountChecks(GeraDudod2016& run);
    // Monthly runs, before the writers: payment orders without split and
    // splits that differ from the installments paid, asked through the
    // "DIARIO TCE" dialog. False ends the run (the engine enables "Confirmar").
    virtual bool paymentChecks(GeraDudod2016& run, const QDate& periodStart, const QDate& periodEnd);
};

// The corrections that bring the database into the shape the court's returns
// need, run once per run after the entity and the period are set.
class DatabaseCorrections
{
public:
    virtual ~DatabaseCorrections() = default;
    virtual void FazAjustes(GeraDudod2016& run);
};

// The bank account by resource source cross-check table, created before the
// monthly writers feed it.
class CrossCheckSetup
{
public:
    virtual ~CrossCheckSetup() = default;
    virtual void CriarARQ_FR_Comparativo(GeraDudod2016& run);
};

} // namespace generation
