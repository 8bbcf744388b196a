/*
 * Keeps each entity's three signature blocks in DM.CdsAssinatura, a client dataset saved as an XML
 * file in the data folder, and reads registry names and offices from TABEMPRESA through DM.CdsAux.
 * Each reader and the writer first open the file's dataset when it is inactive, then find the
 * entity's row by a linear scan on COD_EMPRESA. salvaAssinatura edits or appends that row and
 * writes the whole table back. Field names join a prefix and a side word in left, centre, right
 * order, matching the blocos indices and Posicao. CdsAux is shared, so abreEntidade reopens it
 * with a new query and its callers read it at once and close it.
 */
#include "statements/DefineAssina.h"

#include "app/BaseDados.h"
#include "app/Funcoes.h"
#include "app/ReportServices.h"
#include "app/TrataErros.h"
#include "platform/Errors.h"
#include "platform/data/ClientDataSet.h"
#include "platform/files/FileLookup.h"

#include <QFileInfo>

#include <algorithm>

namespace statements {

namespace {

// Index 0, 1, 2 matches Posicao and blocos; names such as "NOME_CENTRO" are built from these
// words.
const char* const Lados[] = {"ESQUERDA", "CENTRO", "DIREITA"};

app::TDM& dm()
{
    // Throws platform::Error instead of dereferencing a null DM.
    if (!app::DM)
        throw platform::Error(QStringLiteral("O módulo de dados não foi criado."));
    return *app::DM;
}

QString arquivo()
{
    // Recomputed on each call; the same path serves opening and saving.
    return platform::lookupFile(app::CaminhoDB(QStringLiteral("D")), QStringLiteral("ASSINATURA_RELATORIO.XML"));
}

// The entity's TABEMPRESA row on DM.CdsAux; false when it has none.
bool abreEntidade(const QString& codigo)
{
    bool ok = false;
    const int empresa = codigo.toInt(&ok);
    platform::ClientDataSet& aux = dm().CdsAux;
    // CdsAux is closed and unfiltered before the parse check, so a code such as "abc" returns
    // false with CdsAux closed.
    aux.close();
    aux.setFiltered(false);
    if (!ok)
        return false;
    aux.setCommandText(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    aux.paramByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
    aux.open();
    // On true the dataset stays open on the entity's row, and the caller must close it.
    return !aux.isEmpty();
}

bool localiza(platform::ClientDataSet& cds, const QString& codigo)
{
    platform::Field& cod = cds.fieldByName(QStringLiteral("COD_EMPRESA"));
    // Leaves the cursor on the match, which the callers then read or edit; with no match the
    // cursor ends at eof. The stored value is trimmed but codigo is not, so codigo must already be
    // in codigoAssinatura form, "7" and not "007".
    for (cds.first(); !cds.eof(); cds.next()) {
        if (cod.asString().trimmed() == codigo)
            return true;
    }
    return false;
}

} // namespace

const QStringList& tiposAssinatura()
{
    // Index 0 is blank, so type 0 means none; indices 1 to 5 follow the column rows of
    // assinaturaDoCadastro.
    static const QStringList tipos{QString(),
                                   QStringLiteral("AUTORIDADE"),
                                   QStringLiteral("CONTADOR"),
                                   QStringLiteral("TESOUREIRO"),
                                   QStringLiteral("AUTORIZADOR DE DESPESA"),
                                   QStringLiteral("SECRETÁRIO DE FINANÇAS")};
    return tipos;
}

QString codigoAssinatura(const QString& varCodEmp)
{
    return QString::number(app::StrZero(varCodEmp, 4).toInt());
}

QString tituloEmpresa(const QString& codigo)
{
    const QString consolidado = QStringLiteral(" Empresa: ") + codigo + QStringLiteral(" - Consolidado. ");
    // "0" never queries.
    if (codigo == u"0")
        return consolidado;
    if (!abreEntidade(codigo))
        return consolidado;
    // Read before closing CdsAux, which abreEntidade left open.
    const QString nome = dm().CdsAux.fieldByName(QStringLiteral("NOME")).asString();
    dm().CdsAux.close();
    return QStringLiteral(" Empresa: ") + codigo + QStringLiteral(" - ") + nome;
}

void abreAssinaturas()
{
    platform::ClientDataSet& cds = dm().CdsAssinatura;
    // The filter is cleared before closing so that the reopened data shows every entity's row.
    cds.setFiltered(false);
    cds.setFilter(QString());
    cds.close();
    const QString path = arquivo();
    cds.setFileName(path);
    if (QFileInfo::exists(path)) {
        cds.open();
        return;
    }
    // The data module's definitions hold the file's fields in their order.
    cds.createDataSet();
    // Saving at once means later calls find the file and open it.
    cds.saveToFile(path);
}

TamanhosAssinatura tamanhosAssinatura(int posicao)
{
    platform::ClientDataSet& cds = dm().CdsAssinatura;
    if (!cds.isActive())
        abreAssinaturas();
    // clamp sends out-of-range positions to the nearest side: -1 reads the left, 5 the right.
    const QString lado = QString::fromLatin1(Lados[std::clamp(posicao, 0, 2)]);
    const auto tamanho = [&cds, &lado](const char* prefixo) {
        const platform::Field* f = cds.findField(QString::fromLatin1(prefixo) + lado);
        // A missing or non-string field, such as a boolean, gives 0.
        return f != nullptr && f->dataType() == platform::FieldType::String ? f->size() : 0;
    };
    return {tamanho("NOME_"), tamanho("CARGO_"), tamanho("CPF_")};
}

std::optional<LinhaAssinatura> assinaturaSalva(const QString& codigo)
{
    platform::ClientDataSet& cds = dm().CdsAssinatura;
    if (!cds.isActive())
        abreAssinaturas();
    if (!localiza(cds, codigo))
        return std::nullopt;
    LinhaAssinatura linha;
    linha.codEmpresa = codigo;
    for (int i = 0; i < 3; ++i) {
        const QString lado = QString::fromLatin1(Lados[i]);
        BlocoAssinatura& b = linha.blocos[i];
        b.mostrar = cds.fieldByName(QStringLiteral("FAZ_") + lado).asBoolean();
        b.nome = cds.fieldByName(QStringLiteral("NOME_") + lado).asString();
        b.cargo = cds.fieldByName(QStringLiteral("CARGO_") + lado).asString();
        b.cpf = cds.fieldByName(QStringLiteral("CPF_") + lado).asString();
        b.tipo = static_cast<int>(cds.fieldByName(QStringLiteral("TIPO_") + lado).asInteger());
    }
    return linha;
}

std::optional<BlocoAssinatura> assinaturaDoCadastro(const QString& codigo, int tipo)
{
    // Row tipo - 1: type 2, "CONTADOR", reads NOME_CONT, CARGO_CONTADOR and CPF_CONT.
    static const char* const colunas[][3] = {
        {"NOME_AUTORID", "CARGO_AUTORID", "CPF_AUTORID"}, {"NOME_CONT", "CARGO_CONTADOR", "CPF_CONT"},
        {"NOME_TESOU", "CARGO_TESOU", "CPF_TESOU"},       {"NOME_ORDENA", "CARGO_ORDENA", "CPF_ORDENA"},
        {"NOME_FINAN", "CARGO_FINAN", "CPF_FINAN"},
    };
    // The range is checked first, so a blank type never touches CdsAux; mostrar keeps its default,
    // true.
    if (tipo < 1 || tipo > 5 || !abreEntidade(codigo))
        return std::nullopt;
    platform::ClientDataSet& aux = dm().CdsAux;
    BlocoAssinatura b;
    b.tipo = tipo;
    b.nome = aux.fieldByName(QString::fromLatin1(colunas[tipo - 1][0])).asString();
    b.cargo = aux.fieldByName(QString::fromLatin1(colunas[tipo - 1][1])).asString();
    b.cpf = aux.fieldByName(QString::fromLatin1(colunas[tipo - 1][2])).asString();
    aux.close();
    return b;
}

void salvaAssinatura(const LinhaAssinatura& linha)
{
    platform::ClientDataSet& cds = dm().CdsAssinatura;
    if (!cds.isActive())
        abreAssinaturas();
    // localiza leaves the cursor on the found row, so edit changes that row; otherwise a new one
    // is appended, keeping one row per entity.
    if (localiza(cds, linha.codEmpresa))
        cds.edit();
    else
        cds.append();
    cds.fieldByName(QStringLiteral("COD_EMPRESA")).setAsString(linha.codEmpresa);
    for (int i = 0; i < 3; ++i) {
        const QString lado = QString::fromLatin1(Lados[i]);
        const BlocoAssinatura& b = linha.blocos[i];
        cds.fieldByName(QStringLiteral("FAZ_") + lado).setAsBoolean(b.mostrar);
        cds.fieldByName(QStringLiteral("NOME_") + lado).setAsString(b.nome);
        cds.fieldByName(QStringLiteral("CARGO_") + lado).setAsString(b.cargo);
        cds.fieldByName(QStringLiteral("CPF_") + lado).setAsString(b.cpf);
        cds.fieldByName(QStringLiteral("TIPO_") + lado).setAsInteger(b.tipo);
    }
    cds.post();
    // The change log is merged into the data before the whole table is saved to the file.
    cds.mergeChangeLog();
    cds.saveToFile(arquivo());
}

} // namespace statements
