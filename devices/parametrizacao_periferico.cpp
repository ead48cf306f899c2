/*
 * Loads a workstation's peripheral settings from its station row and turns the stored texts into
 * typed values. CarregaParametrizacaoPeriferico queries the row for one company and station.
 * leColunas then copies each column named in colunasEstacao into its field of
 * TParametrizacaoPeriferico, first passing it through the converter the entry names, if any. The
 * converters upper-case port and scale names, keep a first character, map parity and flow-control
 * texts to enums, or turn a value into a flag.
 */
#include "devices/parametrizacao_periferico.h"

#include "module/consulta.h"
#include "module/mapa_colunas.h"

// Text is trimmed and upper-cased first, so " ímpar " matches "ÍMPAR". An empty or unknown text
// falls through to space parity, not to none.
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

// Unlike parity, an empty or unknown text here gives no flow control.
TControleFluxo controleFluxoDeTexto(const QString& texto) {
    const QString t = texto.trimmed().toUpper();
    if (t == QLatin1String("HARDWARE"))
        return TControleFluxo::cfHardware;
    if (t == QLatin1String("SOFTWARE"))
        return TControleFluxo::cfSoftware;
    return TControleFluxo::cfNenhum;
}

namespace {
using P = TParametrizacaoPeriferico;

QString maiusculo(const QVariant& v) {
    return v.toString().toUpper();
}
// Port names are upper-cased ("com1" is "COM1"); a device path is kept as written.
QString nomePorta(const QVariant& v) {
    const QString porta = v.toString().trimmed();
    return porta.startsWith(QLatin1Char('/')) ? porta : porta.toUpper();
}
// Empty text stays empty; "EST" keeps only "E".
QString primeiroCaractere(const QVariant& v) {
    return v.toString().left(1);
}
// Only a non-null value equal to 1 counts as true; 0, 2 or a non-numeric text give false.
bool um(const QVariant& v) {
    return !v.isNull() && v.toLongLong() == 1;
}
TParidadePeriferico paridade(const QVariant& v) {
    return paridadeDeTexto(v.toString());
}
TControleFluxo controleFluxo(const QVariant& v) {
    return controleFluxoDeTexto(v.toString());
}

// The map is built once, on the first call, and shared afterwards. Each entry pairs a column name
// with the field it fills and, optionally, a converter. The scale, reader, second reader and pH
// groups each carry their own port, speed, data bits, stop bits, parity and flow control.
const MapaColunas<P>& colunasEstacao() {
    static const MapaColunas<P> mapa = {
        coluna("armazena_buffer", &P::ArmazenaBuffer, um),
        coluna("balanca", &P::Balanca, maiusculo),
        coluna("porta", &P::PortaComunicacao, nomePorta),
        coluna("sleep", &P::TempoEspera),
        coluna("caracter_estab", &P::CaracterEstab, primeiroCaractere),
        coluna("caracter_zerada", &P::CaracterOsc, primeiroCaractere),
        coluna("mascara_string_peso", &P::MascaraStringPeso),
        coluna("utiliza_estabilizacao_balanca", &P::UtilizaEstabilizacaoBalanca),
        coluna("utiliza_estabilizacao_balancao", &P::UtilizaEstabilizacaoBalancao),
        coluna("tamanho_string", &P::TamanhoString),
        coluna("numero_decimais", &P::NumeroDecimais),
        coluna("inicio_string", &P::CaracterInicio),
        coluna("fim_string", &P::CaracterFim),
        coluna("posicoes_peso", &P::PosicoesInicioPeso),
        coluna("posicoes_estab", &P::PosicoesInicioEstab),
        coluna("quantidade_verificacao_peso", &P::QuantidadeVerificacaoPeso),
        coluna("variacao_verificacao_peso", &P::VariacaoVerificacaoPeso),
        coluna("bits_segundos", &P::BitsSegundos),
        coluna("bits_dados", &P::BitsDados),
        coluna("bits_parada", &P::BitsParada),
        coluna("paridade", &P::Paridade, paridade),
        coluna("controle_fluxo", &P::ControleFluxo, controleFluxo),

        coluna("porta_leitor", &P::PortaComunicacaoLeitor, nomePorta),
        coluna("tipo_leitor", &P::TipoLeitor),
        coluna("string_inicio_leitor", &P::StringInicioLeitor),
        coluna("string_fim_leitor", &P::StringFimLeitor),
        coluna("bits_segundos_leitor", &P::BitsSegundosLeitor),
        coluna("bits_dados_leitor", &P::BitsDadosLeitor),
        coluna("bits_parada_leitor", &P::BitsParadaLeitor),
        coluna("paridade_leitor", &P::ParidadeLeitor, paridade),
        coluna("controle_fluxo_leitor", &P::ControleFluxoLeitor, controleFluxo),
        coluna("enviar_feedback_leitor_serial", &P::EnviarFeedBackLeitorSerial),

        coluna("ativa_leitor_2", &P::AtivaLeitor2),
        coluna("porta_leitor_2", &P::PortaComunicacaoLeitor2, nomePorta),
        coluna("tipo_leitor_2", &P::TipoLeitor2),
        coluna("string_inicio_leitor_2", &P::StringInicioLeitor2),
        coluna("string_fim_leitor_2", &P::StringFimLeitor2),
        coluna("bits_segundos_leitor_2", &P::BitsSegundosLeitor2),
        coluna("bits_dados_leitor_2", &P::BitsDadosLeitor2),
        coluna("bits_parada_leitor_2", &P::BitsParadaLeitor2),
        coluna("paridade_leitor_2", &P::ParidadeLeitor2, paridade),
        coluna("controle_fluxo_leitor_2", &P::ControleFluxoLeitor2, controleFluxo),
        coluna("env_feedback_leitor_serial_2", &P::EnviarFeedBackLeitorSerial2),

        coluna("porta_leitor_ph", &P::PortaComunicacaoLeitorPH, nomePorta),
        coluna("tipo_leitor_ph", &P::TipoLeitorPH),
        coluna("bits_segundos_leitor_ph", &P::BitsSegundosLeitorPH),
        coluna("bits_dados_leitor_ph", &P::BitsDadosLeitorPH),
        coluna("bits_parada_leitor_ph", &P::BitsParadaLeitorPH),
        coluna("paridade_leitor_ph", &P::ParidadeLeitorPH, paridade),
        coluna("controle_fluxo_leitor_ph", &P::ControleFluxoLeitorPH, controleFluxo),
        coluna("utiliza_leitor_ph", &P::TerminalPossuiLeitorPH),
        coluna("string_inicio_leitor_ph", &P::StringInicioLeitorPH),
        coluna("string_fim_leitor_ph", &P::StringFimLeitorPH),
        coluna("tamanho_medicao_ph", &P::TamanhoMedicaoPH),
        coluna("posicao_inicio_medicao_ph", &P::PosicaoInicioMedicaoPH),
        coluna("numero_decimais_medicao_ph", &P::NumeroDecimaisMedicaoPH),

        coluna("usa_spool_impressao_etiqueta", &P::UsaSpoolImpressaoEtiqueta, um),
        coluna("terminal_sem_porta_serial", &P::TerminalSemPortaSerial),
        coluna("terminal_dif", &P::terminalDIF),
    };
    return mapa;
}
}  // namespace

TParametrizacaoPeriferico CarregaParametrizacaoPeriferico(const QVariant& empresa,
                                                          const QString& estacao) {
    TParametrizacaoPeriferico p;
    // Company and station are bound as parameters rather than spliced into the text, and the
    // company is bound as an integer.
    Consulta c(
        QStringLiteral("SELECT /*RotinasBalanca*/ p.* FROM velta_pcp.parametro_balanca p "
                       "WHERE p.estacao = :nomeEstacao AND p.codigo_empresa = :codigoEmpresa"));
    c.param(QStringLiteral("nomeEstacao"), estacao);
    c.param(QStringLiteral("codigoEmpresa"), empresa.toInt());
    // With no row the defaults are returned and Parametrizado stays false, which tells callers the
    // station has not been set up.
    if (!c.abrePrimeira())
        return p;

    // The flag is set before the columns are read, so a found row counts as set up whatever its
    // values.
    p.Parametrizado = true;
    leColunas(c, colunasEstacao(), p);
    return p;
}
