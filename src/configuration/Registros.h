#pragma once

#include <QVariant>
#include <optional>

namespace platform {
class DataProvider;
}

// The few rules of the registries that read the database.
namespace configuration {

// The number of the next publication of a procurement process: the largest
// CODPUBL of the process in PUBLICLIC plus one (1 for its first), the process
// bound as a value.
int proximaPublicacao(platform::DataProvider& provider, qint64 numlic);

// The organ and unit codes an entity has now (TABEMPRESA.CODAUDESP and
// COD_UNID, null when not set); std::nullopt when the entity does not exist.
struct OrgaoUnidade
{
    QVariant orgao;
    QVariant unidade;
};
std::optional<OrgaoUnidade> orgaoUnidadeDaEntidade(platform::DataProvider& provider, int empresa);

} // namespace configuration
