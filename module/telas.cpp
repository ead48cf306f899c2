// The table of screen exports: one line per screen (export suffix, form class, caption, kind).

#include "module/registro_telas.h"

#include "framework/tf_cadastro_empresa.h"
#include "module/tf_consulta_resultado_desossa.h"

VELTA_TELA(ConsultaResultadoDesossa, TF_ConsultaResultadoDesossa, "Resultado da Desossa", "Consultas")
VELTA_TELA(CadastroEmpresa, TF_CadastroEmpresa, "Empresas", "Cadastros")
