#include "app/OrdenaGrid.h"

#include "platform/data/ClientDataSet.h"

namespace app {

namespace {

QString ordenaGridAscName(const QString& fieldName)
{
    return QStringLiteral("idx") + fieldName + QStringLiteral("Asc");
}

QString ordenaGridDescName(const QString& fieldName)
{
    return QStringLiteral("idx") + fieldName + QStringLiteral("Dec");
}

bool sameField(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Replaces every index definition by the pair of the field and selects one
// of them.
void definePair(platform::ClientDataSet& ds, const QString& field, bool descending)
{
    // Clearing the definitions also drops the current index name.
    ds.clearIndexDefs();
    ds.addIndex(ordenaGridAscName(field), field);
    ds.addIndex(ordenaGridDescName(field), field, field);
    ds.setIndexName(descending ? ordenaGridDescName(field) : ordenaGridAscName(field));
}

} // namespace

void ORDENA_GRID(platform::ClientDataSet& ds, const QString& fieldName)
{
    if (!ds.isActive())
        return;
    // One repaint of the grids for the whole change, not one per step.
    ds.disableControls();
    struct Enable
    {
        platform::ClientDataSet& ds;
        ~Enable() { ds.enableControls(); }
    } enable{ds};

    const QString asc = ordenaGridAscName(fieldName);
    const QString desc = ordenaGridDescName(fieldName);

    if (ds.indexDefs().isEmpty()) {
        definePair(ds, fieldName, sameField(ds.indexFieldNames(), fieldName));
    } else {
        const platform::IndexDef* current = ds.indexName().isEmpty() ? nullptr : ds.indexDefs().find(ds.indexName());
        if (!current || !sameField(current->fields, fieldName)) {
            definePair(ds, fieldName, false);
        } else if (current->name.compare(desc, Qt::CaseInsensitive) == 0) {
            ds.setIndexName(asc);
        } else if (current->name.compare(asc, Qt::CaseInsensitive) == 0 && ds.indexDefs().find(desc)) {
            ds.setIndexName(desc);
        } else {
            // An index on the field that is not (or no longer whole) the pair:
            // the pair takes its place and the click turns the order around.
            definePair(ds, fieldName, !current->isDescending());
        }
    }
    ds.first();
}

} // namespace app
