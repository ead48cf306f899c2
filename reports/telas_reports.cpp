// The screen exports of the reports and consultations.

#include "framework/tela_exportada.h"
#include "reports/tf_consulta_resultado_desossa.h"
#include "reports/tf_rmonitoramento_diario_rastreabilidade_v8.h"

VELTA_TELA(ConsultaResultadoDesossa, TF_ConsultaResultadoDesossa, "Resultado da Desossa", "Consultas")
VELTA_TELA(RMonitoramentoDiarioRastreabilidadeV8, TF_RMonitoramentoDiarioRastreabilidadeV8,
           "R01 - Monitoramento de Recebimento de Animais - Etapa Curral", "Relatórios")
