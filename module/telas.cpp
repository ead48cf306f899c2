// The table of screen exports: one line per screen (export suffix, form class, caption, kind).

#include "module/registro_telas.h"

#include "checkpoints/tf_ponto_controle_rastreabilidade1.h"
#include "framework/tf_cadastro_empresa.h"
#include "module/tf_consulta_resultado_desossa.h"
#include "reports/tf_rmonitoramento_diario_rastreabilidade_v8.h"

// Each form class used here needs its header included above. The kinds group the screens as
// Consultas, Cadastros, Relatórios and Rastreabilidade.
VELTA_TELA(ConsultaResultadoDesossa, TF_ConsultaResultadoDesossa, "Resultado da Desossa", "Consultas")
VELTA_TELA(CadastroEmpresa, TF_CadastroEmpresa, "Empresas", "Cadastros")
VELTA_TELA(RMonitoramentoDiarioRastreabilidadeV8, TF_RMonitoramentoDiarioRastreabilidadeV8,
           "R01 - Monitoramento de Recebimento de Animais - Etapa Curral", "Relatórios")
VELTA_TELA(PontoControleRastreabilidade1, TF_PontoControleRastreabilidade1,
           "Ponto de Controle da Rastreabilidade #1", "Rastreabilidade")
