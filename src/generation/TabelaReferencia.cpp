#include "generation/TabelaReferencia.h"

#include "platform/data/ClientDataSet.h"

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

} // namespace

bool TabelaReferencia::contemCodigo(platform::ClientDataSet& dataset, const QString& path, const QString& valor)
{
    const QFileInfo info(path);
    auto found = lidas().find(path);
    const bool atual = found != lidas().end() && info.exists() && found->modificada == info.lastModified() &&
                       found->tamanho == info.size();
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
}

} // namespace generation
