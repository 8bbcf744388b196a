// Every statement of the hub, one line each: tab, item index, print routine.
#include "statements/StatementRegistry.h"
#include "statements/annexes/BalanceteVerificacao.h"
#include "statements/annexes/PrestAnexoIV.h"
#include "statements/annexes/PrestAnexoXVI.h"
#include "statements/annexes/PrestAnexoXVII.h"
#include "statements/annexes/PrestAnexoXVIII.h"
#include "statements/annexes/UAnexo10.h"
#include "statements/annexes/AnexosPrestacao.h"
#include "statements/Catalogo.h"
#include "statements/lrf/LrfSimples.h"
#include "statements/monthly/Mensal_Anexo_I.h"
#include "statements/monthly/Mensal_Anexo_III.h"
#include "statements/monthly/Mensal_Anexo_IV.h"
#include "statements/monthly/Mensal_Empenhos.h"
#include "statements/monthly/Mensal_Pagos_Alteracoes.h"
#include "statements/monthly/Mensal_Termo.h"
#include "statements/monthly/Mensal_Saude_Ensino.h"
#include "statements/monthly/AnaliseExecucao.h"
#include "statements/monthly/Disponibilidade.h"
#include "statements/monthly/DespesaElemento.h"
#include "statements/monthly/MediaFicha.h"

namespace statements {

// Each call ties a print routine to a tab and item index, and the calls are not in index order:
// Balancetes index 0 comes after index 12, and the Anexos entries 14 to 16 come after the computed
// one.
void registerStatements()
{
    registerStatement(Aba::Anexos, 1, Prest_Anexo_II);
    registerStatement(Aba::Anexos, 2, Prest_Anexo_III);
    registerStatement(Aba::Anexos, 3, Prest_Anexo_IV);
    // The revenue comparison by bimester closes the annexes' list.
    registerStatement(Aba::Anexos, static_cast<int>(itensAba(Aba::Anexos).size()) - 1, Anexo10);
    // Balancetes gets indices 2 to 16 in steps of one, and index 0 is given near the end. This
    // function never registers index 1.
    registerStatement(Aba::Balancetes, 2, Mensal_Anexo_III);
    registerStatement(Aba::Balancetes, 3, Mensal_Anexo_IV);
    registerStatement(Aba::Balancetes, 4, Mensal_Anexo_V);
    registerStatement(Aba::Balancetes, 5, Mensal_Anexo_VI);
    registerStatement(Aba::Balancetes, 6, Mensal_Anexo_VII);
    registerStatement(Aba::Balancetes, 7, Mensal_Anexo_VIII);
    registerStatement(Aba::Balancetes, 8, Mensal_Anexo_rendas_Locais);
    registerStatement(Aba::Balancetes, 9, Mensal_Termo);
    registerStatement(Aba::Balancetes, 10, Mensal_Saude_I);
    registerStatement(Aba::Balancetes, 11, Mensal_Ensino_212);
    registerStatement(Aba::Balancetes, 12, Mensal_Ensino_Fundef);
    // The LRF tab uses only indices 0 (revenue) and 1 (expenditure).
    registerStatement(Aba::LrfSimples, 0, LRF_Simples_Receita);
    registerStatement(Aba::LrfSimples, 1, LRF_Simples_Despesa);
    registerStatement(Aba::Anexos, 14, Prest_Anexo_XVI);
    registerStatement(Aba::Anexos, 15, Prest_Anexo_XVII);
    registerStatement(Aba::Anexos, 16, Prest_Anexo_XVIII);
    registerStatement(Aba::Balancetes, 0, Mensal_Anexo_I);
    // This call sits among the indexed calls and takes no tab or index here.
    registraAnexosPrestacao();
    registerStatement(Aba::Balancetes, 13, Orcamento_Anexo_I);
    registerStatement(Aba::Balancetes, 14, MediaFicha);
    registerStatement(Aba::Balancetes, 15, Mensal_DespElem);
    registerStatement(Aba::Balancetes, 16, Mensal_Disponivel_vinculo);
}

} // namespace statements
