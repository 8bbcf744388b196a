/*
 * Default hooks: each check returns true, so it never cancels or ends a run, and the correction
 * and cross-check setup do nothing, leaving the database as it is.
 */
#include "generation/RunHooks.h"

namespace generation {

bool ConfigurationChecks::firstGroup(GeraDudod2016&)
{
    return true;
}

bool ConfigurationChecks::secondGroup(GeraDudod2016&)
{
    return true;
}

void ConfigurationChecks::sourceChecks(GeraDudod2016&)
{
}

void ConfigurationChecks::bankAccountChecks(GeraDudod2016&)
{
}

bool ConfigurationChecks::paymentChecks(GeraDudod2016&, const QDate&, const QDate&)
{
    return true;
}

void DatabaseCorrections::FazAjustes(GeraDudod2016&)
{
}

void CrossCheckSetup::CriarARQ_FR_Comparativo(GeraDudod2016&)
{
}

} // namespace generation
