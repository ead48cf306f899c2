// The screen exports of the checkpoints and identification stations.

#include "checkpoints/tf_classificacao_cronologia.h"
#include "checkpoints/tf_identificacao_animal.h"
#include "checkpoints/tf_ponto_controle_curral.h"
#include "checkpoints/tf_ponto_controle_rastreabilidade1.h"
#include "checkpoints/tf_ponto_controle_rastreabilidade2.h"
#include "framework/tela_exportada.h"

// Each entry lists an identifier, the window class it opens, the window's title and the group it
// belongs to. All five entries here share the "Rastreabilidade" group. For the chronology, pen and
// identification entries, the title is the same text their constructors set with setWindowTitle.
VELTA_TELA(PontoControleRastreabilidade1, TF_PontoControleRastreabilidade1,
           "Ponto de Controle da Rastreabilidade #1", "Rastreabilidade")
VELTA_TELA(PontoControleRastreabilidade2, TF_PontoControleRastreabilidade2,
           "Ponto de Controle da Rastreabilidade #2", "Rastreabilidade")
VELTA_TELA(ClassificacaoCronologia, TF_ClassificacaoCronologia,
           "Ponto de Classificação de Cronologia", "Rastreabilidade")
VELTA_TELA(PontoControleCurral, TF_PontoControleCurral, "Ponto Controle Curral", "Rastreabilidade")
VELTA_TELA(IdentificacaoAnimal, TF_IdentificacaoAnimal, "Identificação Animal", "Rastreabilidade")
