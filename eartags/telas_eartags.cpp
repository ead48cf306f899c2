// The screen exports of the ear-tag maintenance.

#include "eartags/tf_manutencao_brincos.h"
#include "framework/tela_exportada.h"

VELTA_TELA(ManutencaoBrincos, TF_ManutencaoBrincos, "Consulta de Rastreabilidade", "Rastreabilidade")
