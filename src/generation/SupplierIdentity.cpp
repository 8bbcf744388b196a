/*
 * One identity per process lives in a function-local static that every caller shares; reads hand
 * out a copy and writes replace it whole.
 */
#include "generation/SupplierIdentity.h"

#include "app/RBPrint.h"

namespace generation {

namespace {

SupplierIdentity& setting()
{
    static SupplierIdentity identity;
    return identity;
}

} // namespace

SupplierIdentity supplierIdentity()
{
    // Filling the copy's name leaves the stored name empty, so a later supplierName is still
    // picked up.
    SupplierIdentity identity = setting();
    if (identity.nome.isEmpty())
        identity.nome = app::supplierName();
    return identity;
}

void setSupplierIdentity(const SupplierIdentity& identity)
{
    setting() = identity;
}

} // namespace generation
