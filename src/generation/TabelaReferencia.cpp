#include "generation/TabelaReferencia.h"

#include "app/TrataErros.h"
#include "platform/data/ClientDataSet.h"
#include "platform/files/FileLookup.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace generation {

namespace {

struct Lida
{
    QDateTime modificada;
    qint64 tamanho = -1;
    QSet<QString> codigos;
};

QHash<QString, Lida>& lidas()
{
    static QHash<QString, Lida> cache;
    return cache;
}

// The run under way (TabelasDaExecucao): how deep its scopes are, the files
// already read or checked in it and the paths of the tables by name.
struct Execucao
{
    int profundidade = 0;
    QSet<QString> vistas;
    QHash<QString, QString> caminhos;
};

Execucao& execucao()
{
    static Execucao atual;
    return atual;
}

} // namespace

TabelasDaExecucao::TabelasDaExecucao()
{
    Execucao& e = execucao();
    if (e.profundidade++ == 0) {
        e.vistas.clear();
        e.caminhos.clear();
    }
}

TabelasDaExecucao::~TabelasDaExecucao()
{
    Execucao& e = execucao();
    if (--e.profundidade == 0) {
        e.vistas.clear();
        e.caminhos.clear();
    }
}

QString TabelaReferencia::caminho(const QString& nome)
{
    Execucao& e = execucao();
    if (e.profundidade > 0) {
        const auto found = e.caminhos.constFind(nome);
        if (found != e.caminhos.constEnd())
            return *found;
    }
    const QString path = platform::lookupFile(app::CaminhoDB(QStringLiteral("TD")), nome);
    if (e.profundidade > 0)
        e.caminhos.insert(nome, path);
    return path;
}

bool TabelaReferencia::contemCodigo(platform::ClientDataSet& dataset, const QString& path, const QString& valor)
{
    Execucao& e = execucao();
    auto found = lidas().find(path);
    // Within a run a file read or checked once is taken as it was.
    if (e.profundidade > 0 && found != lidas().end() && e.vistas.contains(path))
        return found->codigos.contains(valor);
    const QFileInfo info(path);
    const bool atual = found != lidas().end() && info.exists() && found->modificada == info.lastModified() &&
                       found->tamanho == info.size();
    if (e.profundidade > 0)
        e.vistas.insert(path);
    if (!atual) {
        // A missing file fails here, with the platform's file error.
        dataset.close();
        dataset.loadFromFile(path);
        Lida lida;
        lida.modificada = info.lastModified();
        lida.tamanho = info.size();
        const platform::Field& codigo = dataset.fieldByName(QStringLiteral("Codigo"));
        for (dataset.first(); !dataset.eof(); dataset.next())
            lida.codigos.insert(codigo.asString());
        dataset.first();
        found = lidas().insert(path, std::move(lida));
    }
    return found->codigos.contains(valor);
}

void TabelaReferencia::esquecer()
{
    lidas().clear();
    execucao().vistas.clear();
    execucao().caminhos.clear();
}

} // namespace generation
