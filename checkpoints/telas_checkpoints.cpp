// The screen exports of the checkpoints and identification stations.

#include "checkpoints/tf_ponto_controle_rastreabilidade1.h"
#include "framework/tela_exportada.h"

VELTA_TELA(PontoControleRastreabilidade1, TF_PontoControleRastreabilidade1,
           "Ponto de Controle da Rastreabilidade #1", "Rastreabilidade")

#include "checkpoints/tf_identificacao_animal.h"
VELTA_TELA(IdentificacaoAnimal, TF_IdentificacaoAnimal, "Identificação Animal", "Rastreabilidade")

#include "checkpoints/tf_ponto_controle_curral.h"
VELTA_TELA(PontoControleCurral, TF_PontoControleCurral, "Ponto Controle Curral", "Rastreabilidade")
