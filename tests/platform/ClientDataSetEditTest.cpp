/*
 * Drives ClientDataSet through a FakeDataProvider: opening with bound parameters, the edit states,
 * the change log and applyUpdates with reconcile handling. The fixture gives the provider three
 * fields (CODIGO being the required key) and four rows. It opens the dataset on those rows, with
 * RESPONSAVEIS keyed on CODIGO as the update table. Tests inspect the dataset through its cursor
 * and the provider through db.table, lastChanges, lastParams and applyCalls. Behaviour on refusal
 * is scripted with db.refuse, which returns a non-empty message for each change the fake should
 * reject.
 */
#include "FakeDataProvider.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSetError.h"

#include <gtest/gtest.h>

using namespace platform;
using testsupport::FakeDataProvider;

namespace {

class ClientDataSetEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.fields.add(QStringLiteral("CODIGO"), FieldType::Integer, 0, true);
        db.fields.add(QStringLiteral("NOME"), FieldType::String, 40);
        db.fields.add(QStringLiteral("VALOR"), FieldType::Currency);
        db.keyFields = QStringList{QStringLiteral("CODIGO")};
        db.table = {
            {1, QStringLiteral("Ana"), QVariant::fromValue(Currency::fromInt(10))},
            {2, QStringLiteral("Bia"), QVariant::fromValue(Currency::fromInt(20))},
            {3, QStringLiteral("Caio"), QVariant::fromValue(Currency::fromInt(30))},
            {4, QStringLiteral("Davi"), QVariant::fromValue(Currency::fromInt(40))},
        };
        // The provider, command text and update table must all be set before open(), because
        // open() reads rows and field definitions through the provider.
        ds.setProvider(&db);
        ds.setCommandText(QStringLiteral("SELECT CODIGO, NOME, VALOR FROM RESPONSAVEIS"));
        ds.setUpdateTable(QStringLiteral("RESPONSAVEIS"), {QStringLiteral("CODIGO")});
        ds.open();
    }

    Field& f(const char* name) { return ds.fieldByName(QString::fromUtf8(name)); }

    void setName(int codigo, const QString& name)
    {
        ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {codigo}));
        ds.edit();
        f("NOME").setAsString(name);
        ds.post();
    }

    // Walks the whole dataset in its current order and so leaves the cursor at eof. Tests that
    // need a particular record afterwards locate it again.
    std::vector<int> codes()
    {
        std::vector<int> out;
        for (ds.first(); !ds.eof(); ds.next())
            out.push_back(f("CODIGO").asInteger());
        return out;
    }

    // Reads the provider's table directly, showing what was really stored rather than the
    // dataset's copy. Columns 0 and 1 are CODIGO and NOME, in the order SetUp added them. "<sem
    // linha>" marks a key that has no stored row.
    QString storedName(int codigo) const
    {
        for (const auto& row : db.table) {
            if (row[0].toInt() == codigo)
                return row[1].toString();
        }
        return QStringLiteral("<sem linha>");
    }

    FakeDataProvider db;
    ClientDataSet ds{QStringLiteral("CdsResponsavel")};
};

// Reconcile policy shared by tests: a refused delete is backed out, and any other refused change
// stays pending for correction.
ReconcileAction cancelDeletesCorrectTheRest(ClientDataSet&, ReconcileError& e)
{
    return e.kind == ChangeKind::Delete ? ReconcileAction::Cancel : ReconcileAction::Correct;
}

} // namespace

// ':NAO' inside quotes and :COMENTARIO after "--" are not parameters. :uf repeats :UF apart from
// case, so only UF, EMPRESA and Ano remain, in order of first appearance. paramByName ignores
// case, and an unset parameter reaches the provider as an invalid QVariant.
TEST_F(ClientDataSetEdit, OpensThroughTheProviderWithBoundParameters)
{
    ClientDataSet q(QStringLiteral("CdsTceEnvio"));
    q.setProvider(&db);
    q.setCommandText(QStringLiteral("SELECT * FROM TCE_ENVIO WHERE UF = :UF AND EMPRESA = :EMPRESA AND MES = ':NAO' "
                                    "-- :COMENTARIO\n AND ANO = :Ano AND UF <> :uf"));
    ASSERT_EQ(q.params().count(), 3);
    EXPECT_EQ(q.params().at(0).name(), QStringLiteral("UF"));
    EXPECT_EQ(q.params().at(2).name(), QStringLiteral("Ano"));
    q.paramByName(QStringLiteral("empresa")).setAsString(QStringLiteral("0001"));
    q.paramByName(QStringLiteral("UF")).setAsString(QStringLiteral("SP"));
    q.open();
    EXPECT_EQ(db.lastParams.value(QStringLiteral("EMPRESA")).toString(), QStringLiteral("0001"));
    EXPECT_FALSE(db.lastParams.value(QStringLiteral("Ano")).isValid());
    EXPECT_EQ(q.recordCount(), 4);
    EXPECT_EQ(q.fieldByName(QStringLiteral("valor")).dataType(), FieldType::Currency);
    EXPECT_TRUE(q.fieldByName(QStringLiteral("CODIGO")).isRequired());

    // A new command text keeps the values of the names that remain.
    q.close();
    // Re-parsing the text keeps the values of parameter names that survive, and drops the others
    // (MES never existed here either). The error message is prefixed with the dataset name.
    q.setCommandText(QStringLiteral("SELECT * FROM TCE_ENVIO WHERE EMPRESA = :EMPRESA"));
    EXPECT_EQ(q.paramByName(QStringLiteral("EMPRESA")).value().toString(), QStringLiteral("0001"));
    try {
        q.paramByName(QStringLiteral("MES"));
        ADD_FAILURE();
    } catch (const DataSetError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("CdsTceEnvio: Parâmetro 'MES' não encontrado"));
    }
}

TEST_F(ClientDataSetEdit, RequiredFieldStopsThePostAndReachesThePostErrorHandler)
{
    QString handled;
    // The handler sees the error before post() rethrows it, and the record stays in Insert so it
    // can be completed. cancel() then discards it without adding to the record count or the change
    // log.
    ds.setOnPostError(
        [&](ClientDataSet& d, const Error& e) { handled = d.name() + QStringLiteral(" | ") + e.message(); });
    ds.append();
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    f("NOME").setAsString(QStringLiteral("Sem código"));
    EXPECT_THROW(ds.post(), DataSetError);
    EXPECT_EQ(handled, QStringLiteral("CdsResponsavel | CdsResponsavel: O campo 'CODIGO' deve ter um valor"));
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    ds.cancel();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.recordCount(), 4);
    EXPECT_EQ(ds.changeCount(), 0);
}

TEST_F(ClientDataSetEdit, NewRecordHandlerGivesTheKeyZeroUntilTheDatabaseAssignsIt)
{
    // The handler runs on append(), before any field is touched. The posted record keeps 0 and is
    // marked Inserted.
    ds.setOnNewRecord([](ClientDataSet& d) { d.fieldByName(QStringLiteral("CODIGO")).setAsInteger(0); });
    ds.append();
    EXPECT_EQ(f("CODIGO").asInteger(), 0);
    f("NOME").setAsString(QStringLiteral("Novo"));
    ds.post();
    EXPECT_EQ(f("CODIGO").asInteger(), 0);
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Inserted);
    EXPECT_EQ(ds.recordCount(), 5);
}

TEST_F(ClientDataSetEdit, FieldsCannotBeSetOutsideEditing)
{
    // A field can be assigned only in the Edit or Insert state, and post() in Browse also throws.
    EXPECT_THROW(f("NOME").setAsString(QStringLiteral("x")), DataSetError);
    EXPECT_THROW(ds.post(), DataSetError);
}

TEST_F(ClientDataSetEdit, InsertPutsTheRecordBeforeTheCurrentOne)
{
    // insert() places the new record before the current one (key 3), and after post() the cursor
    // stays on the new record.
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {3}));
    ds.insert();
    f("CODIGO").setAsInteger(9);
    ds.post();
    EXPECT_EQ(f("CODIGO").asInteger(), 9);
    EXPECT_EQ(codes(), (std::vector<int>{1, 2, 9, 3, 4}));
}

TEST_F(ClientDataSetEdit, EditingAnEmptyDatasetInserts)
{
    // edit() on a dataset with no records switches to Insert instead of throwing.
    ds.emptyDataSet();
    ds.edit();
    EXPECT_EQ(ds.state(), DataSetState::Insert);
}

TEST_F(ClientDataSetEdit, MovingPostsTheEditedRecord)
{
    ds.first();
    ds.edit();
    f("NOME").setAsString(QStringLiteral("Ana Maria"));
    // Moving the cursor posts the pending edit implicitly, which returns the state to Browse and
    // logs one change.
    ds.next();
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    ds.first();
    EXPECT_EQ(f("NOME").asString(), QStringLiteral("Ana Maria"));
    EXPECT_EQ(ds.changeCount(), 1);
}

// deleteRecord() leaves the cursor on the following record, so the loop must not also call next()
// after a delete. Otherwise a record would be skipped. Records 2, 3 and 4 have VALOR of at least
// 20 and are deleted, which gives four visits and three Delete entries.
TEST_F(ClientDataSetEdit, DeleteOrNextUntilEofVisitsEveryRecordOnce)
{
    int visits = 0;
    ds.first();
    while (!ds.eof()) {
        ++visits;
        if (f("VALOR").asCurrency() >= Currency::fromInt(20))
            ds.deleteRecord();
        else
            ds.next();
    }
    EXPECT_EQ(visits, 4);
    EXPECT_EQ(codes(), (std::vector<int>{1}));
    EXPECT_EQ(ds.changeCount(), 3);
}

TEST_F(ClientDataSetEdit, ChangeLogKeepsInsertsModificationsAndDeletesUntilMergedOrCancelled)
{
    setName(2, QStringLiteral("Beatriz"));
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {3}));
    ds.deleteRecord();
    ds.appendRecord({5, QStringLiteral("Eva"), 50});
    ds.appendRecord({6, QStringLiteral("Fábio"), 60});
    // Record 6 is both inserted and deleted before being applied, so both entries vanish. The log
    // keeps the modify of 2, the delete of 3 and the insert of 5.
    ds.deleteRecord(); // an insert deleted leaves no trace
    EXPECT_EQ(ds.changeCount(), 3);
    EXPECT_EQ(codes(), (std::vector<int>{1, 2, 4, 5}));

    // cancelUpdates() undoes every logged change, restoring deleted rows and original values.
    ds.cancelUpdates();
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(codes(), (std::vector<int>{1, 2, 3, 4}));
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {2}));
    EXPECT_EQ(f("NOME").asString(), QStringLiteral("Bia"));

    setName(2, QStringLiteral("Beatriz"));
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Modified);
    // revertRecord() undoes only the current record's change. mergeChangeLog() instead makes the
    // edited values the new originals, which leaves the record Unmodified with its new name.
    ds.revertRecord();
    EXPECT_EQ(f("NOME").asString(), QStringLiteral("Bia"));
    setName(2, QStringLiteral("Beatriz"));
    ds.mergeChangeLog();
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Unmodified);
    EXPECT_EQ(f("NOME").asString(), QStringLiteral("Beatriz"));
}

TEST_F(ClientDataSetEdit, EmptyDataSetLeavesNothingToApply)
{
    setName(1, QStringLiteral("x"));
    // Emptying the dataset also discards the pending change, so applyUpdates has nothing to send
    // and never calls the provider.
    ds.emptyDataSet();
    EXPECT_TRUE(ds.isEmpty());
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(ds.applyUpdates(0), 0);
    EXPECT_EQ(db.applyCalls, 0);
}

TEST_F(ClientDataSetEdit, ApplySendsTheChangesInTheirOrderAndEmptiesTheLog)
{
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {2}));
    ds.edit();
    // Changing the key itself: the Modify entry keeps the old key 2 in oldValues, so the provider
    // can find the stored row. modified flags follow field order: CODIGO and NOME are set, and
    // VALOR is not.
    f("CODIGO").setAsInteger(20);
    f("NOME").setAsString(QStringLiteral("Beatriz"));
    ds.post();
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {4}));
    ds.deleteRecord();
    ds.appendRecord({5, QStringLiteral("Eva"), 50});

    // applyUpdates returns the number of refused changes. All three changes go to the provider in
    // the order they were made, with the table, keys and command text from setUpdateTable and
    // setCommandText.
    EXPECT_EQ(ds.applyUpdates(0), 0);
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(db.lastTarget.table, QStringLiteral("RESPONSAVEIS"));
    EXPECT_EQ(db.lastTarget.keyFields, QStringList{QStringLiteral("CODIGO")});
    EXPECT_EQ(db.lastTarget.commandText, ds.commandText());
    ASSERT_EQ(db.lastChanges.size(), 3u);
    EXPECT_EQ(db.lastChanges[0].kind, ChangeKind::Modify);
    EXPECT_EQ(db.lastChanges[0].oldValues[0].toInt(), 2);
    EXPECT_EQ(db.lastChanges[0].modified, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(db.lastChanges[1].kind, ChangeKind::Delete);
    EXPECT_EQ(db.lastChanges[1].oldValues[0].toInt(), 4);
    EXPECT_EQ(db.lastChanges[2].kind, ChangeKind::Insert);
    EXPECT_EQ(db.lastChanges[2].newValues[1].toString(), QStringLiteral("Eva"));
    EXPECT_EQ(storedName(20), QStringLiteral("Beatriz"));
    EXPECT_EQ(storedName(2), QStringLiteral("<sem linha>"));
    EXPECT_EQ(storedName(4), QStringLiteral("<sem linha>"));
    EXPECT_EQ(storedName(5), QStringLiteral("Eva"));
}

TEST_F(ClientDataSetEdit, NothingPendingAppliesNothing)
{
    // Assigning a field its existing value logs no change, so there is nothing to apply.
    setName(1, QStringLiteral("Ana")); // edited back to its own value
    EXPECT_EQ(ds.applyUpdates(0), 0);
    EXPECT_EQ(db.applyCalls, 0);
}

TEST_F(ClientDataSetEdit, RefusedDeleteIsCancelledAndOtherRefusalsStayForCorrection)
{
    // Record 3 is modified and then deleted, which leaves a single Delete carrying its original
    // values. That entry comes first because it was made first. The modify of 1 is refused and the
    // modify of 2 is accepted.
    db.refuse = [](const Change& c) {
        if (c.kind == ChangeKind::Delete && c.oldValues[0].toInt() == 3)
            return QStringLiteral("violation of FOREIGN KEY constraint \"FK_EMP\"");
        if (c.kind == ChangeKind::Modify && c.oldValues[0].toInt() == 1)
            return QStringLiteral("string right truncation");
        return QString();
    };
    std::vector<QString> asked;
    ds.setOnReconcileError([&](ClientDataSet& d, ReconcileError& e) {
        asked.push_back(d.name() + QStringLiteral(" | ") + e.message);
        return cancelDeletesCorrectTheRest(d, e);
    });
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {3}));
    ds.edit();
    f("VALOR").setAsString(QStringLiteral("33,5"));
    ds.post();
    ds.deleteRecord();
    setName(1, QStringLiteral("Ana Maria"));
    setName(2, QStringLiteral("Beatriz"));

    // With maxErrors -1, apply does not stop on refusals: both are counted and each goes to the
    // handler once. The accepted change is stored and leaves the log.
    EXPECT_EQ(ds.applyUpdates(-1), 2);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], QStringLiteral("CdsResponsavel | violation of FOREIGN KEY constraint \"FK_EMP\""));
    EXPECT_EQ(asked[1], QStringLiteral("CdsResponsavel | string right truncation"));

    // The delete is backed out: the row is back with the values it had before.
    EXPECT_EQ(codes(), (std::vector<int>{1, 2, 3, 4}));
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {3}));
    // The backed-out delete restores the values from before the edit, so VALOR is "30" and not the
    // "33,5" the user typed.
    EXPECT_EQ(f("VALOR").asString(), QStringLiteral("30"));
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Unmodified);
    // The refused update stays pending with the user's values; the accepted one left the log.
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {1}));
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(f("NOME").asString(), QStringLiteral("Ana Maria"));
    EXPECT_EQ(ds.changeCount(), 1);
    EXPECT_EQ(storedName(2), QStringLiteral("Beatriz"));
    EXPECT_EQ(storedName(1), QStringLiteral("Ana"));
    EXPECT_EQ(storedName(3), QStringLiteral("Caio"));

    // With refusals switched off, the change that stayed for correction is applied with the user's
    // values.
    db.refuse = nullptr;
    EXPECT_EQ(ds.applyUpdates(-1), 0);
    EXPECT_EQ(storedName(1), QStringLiteral("Ana Maria"));
    EXPECT_EQ(ds.changeCount(), 0);
}

TEST_F(ClientDataSetEdit, CorrectKeepsTheValuesTheHandlerLeft)
{
    // Only this insert, with key 2, is pending. The handler writes key 7 into the refused change,
    // and Correct keeps it in the log with that value copied into the record. The second apply
    // then stores it under 7.
    ds.appendRecord({2, QStringLiteral("Duplicado"), 1});
    ds.setOnReconcileError([](ClientDataSet&, ReconcileError& e) {
        EXPECT_EQ(e.kind, ChangeKind::Insert);
        e.setValue(QStringLiteral("CODIGO"), 7);
        return ReconcileAction::Correct;
    });
    EXPECT_EQ(ds.applyUpdates(-1), 1);
    EXPECT_EQ(f("CODIGO").asInteger(), 7);
    EXPECT_EQ(ds.changeCount(), 1);
    EXPECT_EQ(ds.applyUpdates(-1), 0);
    EXPECT_EQ(storedName(7), QStringLiteral("Duplicado"));
}

TEST_F(ClientDataSetEdit, MaxErrorsZeroStopsAtTheFirstRefusalAndKeepsEveryChange)
{
    db.refuse = [](const Change& c) {
        return c.oldValues[0].toInt() == 2 ? QStringLiteral("lock conflict") : QString();
    };
    setName(1, QStringLiteral("A1"));
    setName(2, QStringLiteral("B2"));
    setName(3, QStringLiteral("C3"));
    // With maxErrors 0, the first refusal ends the apply and everything is rolled back. Keys 1 and
    // 3 keep their stored names and all three changes stay logged for a retry.
    EXPECT_EQ(ds.applyUpdates(0), 1);
    EXPECT_EQ(ds.changeCount(), 3) << "rolled back: nothing left the log";
    EXPECT_EQ(storedName(1), QStringLiteral("Ana"));
    EXPECT_EQ(storedName(3), QStringLiteral("Caio"));

    db.refuse = nullptr;
    EXPECT_EQ(ds.applyUpdates(0), 0);
    EXPECT_EQ(ds.changeCount(), 0);
    EXPECT_EQ(storedName(2), QStringLiteral("B2"));
}

TEST_F(ClientDataSetEdit, MaxErrorsAllowsThatManyRefusals)
{
    db.refuse = [](const Change& c) {
        const int k = c.oldValues[0].toInt();
        return k == 1 || k == 2 ? QStringLiteral("refused") : QString();
    };
    setName(1, QStringLiteral("A1"));
    setName(2, QStringLiteral("B2"));
    setName(3, QStringLiteral("C3"));
    // Two refusals exceed a limit of 1, so the whole apply rolls back. With a limit of 2, the
    // refusals are tolerated: key 3 is stored and leaves the log, and keys 1 and 2 stay pending,
    // since no handler is set.
    EXPECT_EQ(ds.applyUpdates(1), 2);
    EXPECT_EQ(ds.changeCount(), 3);
    EXPECT_EQ(storedName(3), QStringLiteral("Caio"));

    EXPECT_EQ(ds.applyUpdates(2), 2);
    EXPECT_EQ(ds.changeCount(), 2);
    EXPECT_EQ(storedName(3), QStringLiteral("C3"));
}

TEST_F(ClientDataSetEdit, AbortAsksNoMore)
{
    db.refuse = [](const Change&) { return QStringLiteral("refused"); };
    int asked = 0;
    ds.setOnReconcileError([&](ClientDataSet&, ReconcileError&) {
        ++asked;
        return ReconcileAction::Abort;
    });
    setName(1, QStringLiteral("A1"));
    setName(2, QStringLiteral("B2"));
    // Abort stops the handler from being asked about later refusals, yet the result still counts
    // two. Neither change leaves the log.
    EXPECT_EQ(ds.applyUpdates(-1), 2);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(ds.changeCount(), 2);
}

TEST_F(ClientDataSetEdit, RefreshAndMergeUseTheRowAsStored)
{
    // readBackStoredRow makes the fake send the row as stored along with the refusal. Rows 1 and 2
    // are altered behind the dataset's back to give a conflict.
    db.readBackStoredRow = true;
    db.refuse = [](const Change& c) {
        return c.oldValues[0].toInt() <= 2 ? QStringLiteral("changed by another user") : QString();
    };
    // Someone else changed the amounts meanwhile.
    db.table[0][2] = QVariant::fromValue(Currency::fromInt(11));
    db.table[1][2] = QVariant::fromValue(Currency::fromInt(22));
    ds.setOnReconcileError([](ClientDataSet&, ReconcileError& e) {
        return e.oldValues[0].toInt() == 1 ? ReconcileAction::Refresh : ReconcileAction::Merge;
    });
    setName(1, QStringLiteral("A1"));
    setName(2, QStringLiteral("B2"));
    EXPECT_EQ(ds.applyUpdates(-1), 2);

    // Refresh replaces the record with the stored row, dropping the user's NOME and leaving it
    // Unmodified. Merge keeps the user's NOME and takes the stored VALOR. It stays Modified, so
    // the next apply stores B2.
    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {1}));
    EXPECT_EQ(f("NOME").asString(), QStringLiteral("Ana"));
    EXPECT_EQ(f("VALOR").asString(), QStringLiteral("11"));
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Unmodified);

    ASSERT_TRUE(ds.locate(QStringLiteral("CODIGO"), {2}));
    EXPECT_EQ(f("NOME").asString(), QStringLiteral("B2"));
    EXPECT_EQ(f("VALOR").asString(), QStringLiteral("22"));
    EXPECT_EQ(ds.updateStatus(), UpdateStatus::Modified);

    db.refuse = nullptr;
    EXPECT_EQ(ds.applyUpdates(0), 0);
    EXPECT_EQ(storedName(2), QStringLiteral("B2"));
}

TEST_F(ClientDataSetEdit, ListenersHearChangesUnlessControlsAreDisabled)
{
    std::vector<DataSetEvent> heard;
    const int id = ds.addListener([&](DataSetEvent e) { heard.push_back(e); });
    ds.first();
    ds.next();
    EXPECT_EQ(heard, (std::vector<DataSetEvent>{DataSetEvent::CursorMoved, DataSetEvent::CursorMoved}));

    heard.clear();
    // disableControls nests: listeners hear nothing until the matching number of enableControls.
    // Then they get a single LayoutChanged instead of the suppressed moves and edits.
    ds.disableControls();
    ds.disableControls();
    ds.last();
    setName(1, QStringLiteral("x"));
    ds.enableControls();
    EXPECT_TRUE(heard.empty());
    ds.enableControls();
    EXPECT_EQ(heard, (std::vector<DataSetEvent>{DataSetEvent::LayoutChanged}));

    heard.clear();
    // edit() reports StateChanged and the field assignment reports DataChanged. cancel() reports
    // the same pair. After removeListener, first() reaches no one.
    ds.edit();
    f("NOME").setAsString(QStringLiteral("y"));
    EXPECT_EQ(heard, (std::vector<DataSetEvent>{DataSetEvent::StateChanged, DataSetEvent::DataChanged}));

    heard.clear();
    ds.cancel();
    ds.removeListener(id);
    ds.first();
    EXPECT_EQ(heard, (std::vector<DataSetEvent>{DataSetEvent::StateChanged, DataSetEvent::DataChanged}));
}

TEST_F(ClientDataSetEdit, FieldReferencesSurviveReopening)
{
    // Field objects outlive close(): reading one while closed throws, and after reopening the same
    // object reads the new current row.
    Field& nome = f("NOME");
    ds.close();
    EXPECT_THROW(nome.asString(), DataSetError);
    ds.open();
    ds.first();
    EXPECT_EQ(nome.asString(), QStringLiteral("Ana"));
    EXPECT_EQ(&nome, &f("nome"));
}
