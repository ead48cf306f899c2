// The screen exports of the master data.

#include "framework/tela_exportada.h"
#include "masterdata/tf_cadastro_empresa.h"
#include "masterdata/tf_motivo_desclassificacao.h"

VELTA_TELA(CadastroEmpresa, TF_CadastroEmpresa, "Empresas", "Cadastros")
VELTA_TELA(MotivoDesclassificacao, TF_MotivoDesclassificacao, "Motivo Desclassificação", "Cadastros")
