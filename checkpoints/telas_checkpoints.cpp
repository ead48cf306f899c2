// The screen exports of the checkpoints and identification stations.

#include "checkpoints/tf_ponto_controle_rastreabilidade1.h"
#include "framework/tela_exportada.h"

VELTA_TELA(PontoControleRastreabilidade1, TF_PontoControleRastreabilidade1,
           "Ponto de Controle da Rastreabilidade #1", "Rastreabilidade")

#include "checkpoints/tf_ponto_controle_rastreabilidade2.h"
VELTA_TELA(PontoControleRastreabilidade2, TF_PontoControleRastreabilidade2,
           "Ponto de Controle da Rastreabilidade #2", "Rastreabilidade")

#include "checkpoints/tf_classificacao_cronologia.h"
VELTA_TELA(ClassificacaoCronologia, TF_ClassificacaoCronologia,
           "Ponto de Classificação de Cronologia", "Rastreabilidade")
