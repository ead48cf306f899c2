#include "devices/parametrizacao_periferico.h"

#include "module/consulta.h"

TParidadePeriferico paridadeDeTexto(const QString& texto) {
    const QString t = texto.trimmed().toUpper();
    if (t == QLatin1String("NENHUM"))
        return TParidadePeriferico::ppNenhum;
    if (t == QLatin1String("PAR"))
        return TParidadePeriferico::ppPar;
    if (t == QStringLiteral("ÍMPAR"))
        return TParidadePeriferico::ppImpar;
    if (t == QLatin1String("MARCA"))
        return TParidadePeriferico::ppMarca;
    return TParidadePeriferico::ppEspaco;
}

TControleFluxo controleFluxoDeTexto(const QString& texto) {
    const QString t = texto.trimmed().toUpper();
    if (t == QLatin1String("HARDWARE"))
        return TControleFluxo::cfHardware;
    if (t == QLatin1String("SOFTWARE"))
        return TControleFluxo::cfSoftware;
    return TControleFluxo::cfNenhum;
}

namespace {
QString maiusculo(const Consulta& c, const char* coluna) {
    return c.texto(QLatin1String(coluna)).toUpper();
}
// Port names are upper-cased ("com1" is "COM1"); a device path is kept as written.
QString nomePorta(const Consulta& c, const char* coluna) {
    const QString porta = c.texto(QLatin1String(coluna)).trimmed();
    return porta.startsWith(QLatin1Char('/')) ? porta : porta.toUpper();
}
QString texto(const Consulta& c, const char* coluna) {
    return c.texto(QLatin1String(coluna));
}
int inteiro(const Consulta& c, const char* coluna) {
    return static_cast<int>(c.inteiro(QLatin1String(coluna)));
}
double real(const Consulta& c, const char* coluna) {
    return c.real(QLatin1String(coluna));
}
bool um(const Consulta& c, const char* coluna) {
    return !c.nulo(QLatin1String(coluna)) && inteiro(c, coluna) == 1;
}
}  // namespace

TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(const QVariant& empresa,
                                                          const QString& estacao) {
    TParametrizacaoPeriferico p;
    Consulta c(
        QStringLiteral("SELECT /*RotinasBalanca*/ p.* FROM velta_pcp.parametro_balanca p "
                       "WHERE p.estacao = :nomeEstacao AND p.codigo_empresa = :codigoEmpresa"));
    c.param(QStringLiteral("nomeEstacao"), estacao);
    c.param(QStringLiteral("codigoEmpresa"), empresa.toInt());
    if (!c.abrePrimeira())
        return p;

    p.Parametrizado = true;
    p.ArmazenaBuffer = um(c, "armazena_buffer");
    p.Balanca = maiusculo(c, "balanca");
    p.PortaComunicacao = nomePorta(c, "porta");
    p.TempoEspera = inteiro(c, "sleep");
    p.CaracterEstab = texto(c, "caracter_estab").left(1);
    p.CaracterOsc = texto(c, "caracter_zerada").left(1);
    p.MascaraStringPeso = texto(c, "mascara_string_peso");
    p.UtilizaEstabilizacaoBalanca = inteiro(c, "utiliza_estabilizacao_balanca");
    p.UtilizaEstabilizacaoBalancao = inteiro(c, "utiliza_estabilizacao_balancao");
    p.TamanhoString = inteiro(c, "tamanho_string");
    p.NumeroDecimais = inteiro(c, "numero_decimais");
    p.CaracterInicio = inteiro(c, "inicio_string");
    p.CaracterFim = inteiro(c, "fim_string");
    p.PosicoesInicioPeso = inteiro(c, "posicoes_peso");
    p.PosicoesInicioEstab = inteiro(c, "posicoes_estab");
    p.QuantidadeVerificacaoPeso = inteiro(c, "quantidade_verificacao_peso");
    p.VariacaoVerificacaoPeso = inteiro(c, "variacao_verificacao_peso");
    p.BitsSegundos = inteiro(c, "bits_segundos");
    p.BitsDados = inteiro(c, "bits_dados");
    p.BitsParada = real(c, "bits_parada");
    p.Paridade = paridadeDeTexto(texto(c, "paridade"));
    p.ControleFluxo = controleFluxoDeTexto(texto(c, "controle_fluxo"));

    p.PortaComunicacaoLeitor = nomePorta(c, "porta_leitor");
    p.TipoLeitor = texto(c, "tipo_leitor");
    p.StringInicioLeitor = texto(c, "string_inicio_leitor");
    p.StringFimLeitor = texto(c, "string_fim_leitor");
    p.BitsSegundosLeitor = inteiro(c, "bits_segundos_leitor");
    p.BitsDadosLeitor = inteiro(c, "bits_dados_leitor");
    p.BitsParadaLeitor = real(c, "bits_parada_leitor");
    p.ParidadeLeitor = paridadeDeTexto(texto(c, "paridade_leitor"));
    p.ControleFluxoLeitor = controleFluxoDeTexto(texto(c, "controle_fluxo_leitor"));
    p.EnviarFeedBackLeitorSerial = inteiro(c, "enviar_feedback_leitor_serial");

    p.AtivaLeitor2 = inteiro(c, "ativa_leitor_2");
    p.PortaComunicacaoLeitor2 = nomePorta(c, "porta_leitor_2");
    p.TipoLeitor2 = texto(c, "tipo_leitor_2");
    p.StringInicioLeitor2 = texto(c, "string_inicio_leitor_2");
    p.StringFimLeitor2 = texto(c, "string_fim_leitor_2");
    p.BitsSegundosLeitor2 = inteiro(c, "bits_segundos_leitor_2");
    p.BitsDadosLeitor2 = inteiro(c, "bits_dados_leitor_2");
    p.BitsParadaLeitor2 = real(c, "bits_parada_leitor_2");
    p.ParidadeLeitor2 = paridadeDeTexto(texto(c, "paridade_leitor_2"));
    p.ControleFluxoLeitor2 = controleFluxoDeTexto(texto(c, "controle_fluxo_leitor_2"));
    p.EnviarFeedBackLeitorSerial2 = inteiro(c, "env_feedback_leitor_serial_2");

    p.PortaComunicacaoLeitorPH = nomePorta(c, "porta_leitor_ph");
    p.TipoLeitorPH = texto(c, "tipo_leitor_ph");
    p.BitsSegundosLeitorPH = inteiro(c, "bits_segundos_leitor_ph");
    p.BitsDadosLeitorPH = inteiro(c, "bits_dados_leitor_ph");
    p.BitsParadaLeitorPH = real(c, "bits_parada_leitor_ph");
    p.ParidadeLeitorPH = paridadeDeTexto(texto(c, "paridade_leitor_ph"));
    p.ControleFluxoLeitorPH = controleFluxoDeTexto(texto(c, "controle_fluxo_leitor_ph"));
    p.TerminalPossuiLeitorPH = inteiro(c, "utiliza_leitor_ph");
    p.StringInicioLeitorPH = texto(c, "string_inicio_leitor_ph");
    p.StringFimLeitorPH = texto(c, "string_fim_leitor_ph");
    p.TamanhoMedicaoPH = inteiro(c, "tamanho_medicao_ph");
    p.PosicaoInicioMedicaoPH = inteiro(c, "posicao_inicio_medicao_ph");
    p.NumeroDecimaisMedicaoPH = inteiro(c, "numero_decimais_medicao_ph");

    p.UsaSpoolImpressaoEtiqueta = um(c, "usa_spool_impressao_etiqueta");
    p.TerminalSemPortaSerial = inteiro(c, "terminal_sem_porta_serial");
    p.terminalDIF = inteiro(c, "terminal_dif");
    return p;
}
