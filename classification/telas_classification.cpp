// The screen exports of the final classification.

#include "classification/tf_classificacao_final.h"
#include "classification/tf_classificacao_final_pesagem.h"
#include "framework/tela_exportada.h"

// Each line registers a screen under its export name, with its widget class, its title and the
// "Rastreabilidade" text.
VELTA_TELA(ClassificacaoFinal, TF_ClassificacaoFinal, "Classificação Final", "Rastreabilidade")
VELTA_TELA(ClassificacaoFinalPesagem, TF_ClassificacaoFinalPesagem, "Classificação Final após Pesagem", "Rastreabilidade")
