// The screen exports of the reports and consultations: one line per report or family member.

#include "framework/tela_exportada.h"
#include "reports/catalogo_relatorios.h"
#include "reports/comunicacao_abate.h"
#include "reports/folhas_codigos.h"
#include "reports/monitoramento_curral.h"
#include "reports/tf_consulta_resultado_desossa.h"

VELTA_TELA(ConsultaResultadoDesossa, TF_ConsultaResultadoDesossa, "Resultado da Desossa", "Consultas")

// Corral reception monitoring: the older members show only the line and the date, V6 and V7
// also whether the GTA column prints.
VELTA_RELATORIO(RMonitoramentoDiarioRastreabilidade, MonitoramentoCurral,
                "Ocorrências Pré-Abate e Monitoramento Diário de Animais", {"ID_LINHA_PRODUCAO", "DATA_ABATE"})
VELTA_RELATORIO(RMonitoramentoDiarioRastreabilidadeV2, MonitoramentoCurral,
                "Ocorrências Pré-Abate e Monitoramento Diário de Animais", {"ID_LINHA_PRODUCAO", "DATA_ABATE"})
VELTA_RELATORIO(RMonitoramentoDiarioRastreabilidadeV6, MonitoramentoCurral,
                "R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral",
                {"ID_LINHA_PRODUCAO", "DATA_ABATE", "IMPRIMIR_GTA"})
VELTA_RELATORIO(RMonitoramentoDiarioRastreabilidadeV7, MonitoramentoCurral,
                "R01 - Monitoramento Diário de Animais - Ocorrências Etapa Curral",
                {"ID_LINHA_PRODUCAO", "DATA_ABATE", "IMPRIMIR_GTA"})
VELTA_RELATORIO(RMonitoramentoDiarioRastreabilidadeV8, MonitoramentoCurral,
                "R01 - Monitoramento de Recebimento de Animais - Etapa Curral",
                {"ID_LINHA_PRODUCAO", "DATA_ABATE", "P_LISTAR_GTA_SERIE"})

VELTA_RELATORIO(RComunicacaoEscalaAbate, ComunicacaoAbate, "R100 - Comunicação de  Abate")

// The code sheets the slaughter-line operators read instead of typing.
VELTA_RELATORIO(CodigosClassificacao, FolhaCodigosClassificacao, "Gera Códigos para Classificação Final da Rastreabilidade")
VELTA_RELATORIO(CodigoSexoIdade, FolhaCodigoSexoIdade, "Códigos de Sexo e Idades")
VELTA_RELATORIO(ImpressaoGabaritoRastreabilidade, GabaritoRastreabilidade, "Impressão Gabarito Rastreabilidade")
VELTA_RELATORIO(RCodigoNaoConforme, FolhaCodigoNaoConforme, "Códigos Barra - Identificação Não Conforme e Conforme")
