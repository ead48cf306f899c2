// The screen exports of the master data.

#include "framework/tela_exportada.h"
#include "masterdata/tf_cadastro_empresa.h"

VELTA_TELA(CadastroEmpresa, TF_CadastroEmpresa, "Empresas", "Cadastros")
