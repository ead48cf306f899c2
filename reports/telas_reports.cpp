// The screen exports of the reports and consultations: one line per report or family member.

#include "framework/tela_exportada.h"
#include "reports/catalogo_relatorios.h"
#include "reports/abate_analitico.h"
#include "reports/calha_sangria.h"
#include "reports/carcacas_desclassificadas.h"
#include "reports/desclassificacoes_dif.h"
#include "reports/habilitacao_rebaixada.h"
#include "reports/cronologia_ponto2.h"
#include "reports/medulas_calha_sangria.h"
#include "reports/rastreabilidade_curral.h"
#include "reports/comunicacao_abate.h"
#include "reports/folhas_codigos.h"
#include "reports/tf_folhas_codigos.h"
#include "reports/conferencia_documentacao.h"
#include "reports/escala_abate.h"
#include "reports/entradas_dif.h"
#include "reports/monitoramento_curral.h"
#include "reports/rastreabilidade_abate.h"
#include "reports/resumo_exportaveis.h"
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
VELTA_RELATORIO_TELA(CodigosClassificacao, FolhaCodigosClassificacao, TF_CodigosClassificacao, "Gera Códigos para Classificação Final da Rastreabilidade")
VELTA_RELATORIO_TELA(CodigoSexoIdade, FolhaCodigoSexoIdade, TF_CodigoSexoIdade, "Códigos de Sexo e Idades")
VELTA_RELATORIO_TELA(ImpressaoGabaritoRastreabilidade, GabaritoRastreabilidade, TF_ImpressaoGabaritoRastreabilidade, "Impressão Gabarito Rastreabilidade")
VELTA_RELATORIO_TELA(RCodigoNaoConforme, FolhaCodigoNaoConforme, TF_RCodigoNaoConforme, "Códigos Barra - Identificação Não Conforme e Conforme")
// Slaughter schedule: the older members show the company, line, date, pen order and the returns
// option (the species member also prints the species); V6 and V7 add the layout, signature,
// forecast and observation, and V7 the farm's production systems and observation.
VELTA_RELATORIO(REscalaAbate, EscalaAbate, "R02 - Escala Abate ",
                {"CODIGO_EMPRESA", "LINHA", "DATA", "ORDENAR_SEQUENCIA", "DESCONTAR_DEVOLUCOES"})
VELTA_RELATORIO(REscalaAbateEspecies, EscalaAbate, "Escala Abate ",
                {"CODIGO_EMPRESA", "LINHA", "DATA", "ORDENAR_SEQUENCIA", "DESCONTAR_DEVOLUCOES"},
                {{"EXIBE_ESPECIE", true}})
VELTA_RELATORIO(REscalaAbateV6, EscalaAbate, "R02 - Escala Abate ")
VELTA_RELATORIO(REscalaAbateV7, EscalaAbate, "R26 - Escala Abate", {}, {{"EXIBE_SISTEMA_PRODUCAO", true}})

VELTA_RELATORIO(RConferenciaDocumentacao, ConferenciaDocumentacao, "Conferência Documentação")

// Exportables summary: every member shows the line and the date.
VELTA_RELATORIO(RResumoExportaveisPosAbate, ResumoExportaveis, "Resumo Exportáveis Pós-Abate")
VELTA_RELATORIO(RResumoExportaveisPosAbateV6, ResumoExportaveis, "R09 - Resumo Exportáveis Pós-Abate")
VELTA_RELATORIO(RResumoExportaveisPosMaturacao, ResumoExportaveis, "Resumo Exportáveis Pós Maturação")

VELTA_RELATORIO(RRegistroAbate, RastreabilidadeAbate, "Relatório de Rastreabilidade - Abate")
VELTA_RELATORIO(RInspecao, EntradasDif, "Inspeção DIF")

// Bleeding rail monitoring: the oldest member shows the line, the date and the situation; the next
// also the lot and the habilitations; V6 also the breed column and the signatures.
VELTA_RELATORIO(RRastreabilidadeCalhaSangria, CalhaSangria, "Relatório de Calha de Sangria",
                {"ID_LINHA_PRODUCAO", "DATA_ABATE", "SITUACAO"})
VELTA_RELATORIO(RRastreabilidade_CalhaSangria, CalhaSangria, "Relatório de Calha de Sangria",
                {"ID_LINHA_PRODUCAO", "DATA_ABATE", "SEQUENCIA", "HABILITACOES", "SITUACAO"})
VELTA_RELATORIO(RRastreabilidade_CalhaSangriaV6, CalhaSangria, "R03 - Monitoramento - Calha de Sangria")
VELTA_RELATORIO(RRastreabilidade_CalhaSangriaClassificacao, MedulasCalhaSangria,
                "R21 - Relatório de Medulas Aptas e Inaptas")
VELTA_RELATORIO(RRastreabilidadeCronologiaPonto2, CronologiaPonto2, "Relatório Rastreabilidade Cronologia")
VELTA_RELATORIO(RRastreabilidadeCurral, RastreabilidadeCurral, "Rastreabilidade Curral")

VELTA_RELATORIO(RDesclassificacoesDIFV6, DesclassificacoesDif, "R04 - Desclassificações DIF")
// Traced disqualified carcasses: the older members show the line and the date, V6 also the lots.
VELTA_RELATORIO(RCarcacasHabilitadasDesclassificadas, CarcacasDesclassificadas, "Carcaças Rastreadas Desclassificadas",
                {"ID_LINHA_PRODUCAO", "DATA_ABATE"})
VELTA_RELATORIO(RCarcacasHabilitadasDesclassificadasV2, CarcacasDesclassificadas,
                "Carcaças Rastreadas Desclassificadas", {"ID_LINHA_PRODUCAO", "DATA_ABATE"})
VELTA_RELATORIO(RCarcacasHabilitadasDesclassificadasV6, CarcacasDesclassificadas,
                "R07 - Carcaças Rastreadas Desclassificadas")
// Analytic slaughter traceability: the older members show the line, the date and the situation and
// print no age-band summary; V6 also the lot, the habilitations and the age-band option.
VELTA_RELATORIO(RRastreabilidadeAbateAnalitico, AbateAnalitico, "Rastreabilidade Abate Analítico",
                {"ID_LINHA_PRODUCAO", "DATA_ABATE", "SITUACAO"}, {{"RESUMO_IDADE", false}})
VELTA_RELATORIO(RRastreabilidadeAbateAnalitico2, AbateAnalitico, "Rastreabilidade Abate Analítico",
                {"ID_LINHA_PRODUCAO", "DATA_ABATE", "SITUACAO"}, {{"RESUMO_IDADE", false}})
VELTA_RELATORIO(RRastreabilidadeAbateAnaliticoV2, AbateAnalitico, "Rastreabilidade Abate Analítico",
                {"ID_LINHA_PRODUCAO", "DATA_ABATE", "SITUACAO"}, {{"RESUMO_IDADE", false}})
VELTA_RELATORIO(RRastreabilidadeAbateAnaliticoV6, AbateAnalitico, "R5 - Rastreabilidade Abate Analítico")
VELTA_RELATORIO(RConferenciaHabilitacaoRebaixada, ConferenciaHabilitacaoRebaixada, "Conferência de Habilitação Rebaixada")
