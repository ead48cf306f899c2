/*
 * Writes a PDF sequentially, recording each object's byte offset so the cross-reference table can
 * be built at the end. Callers reserve numbers with reserva, write each one through objeto or
 * fluxo in any order, and finish with fecha, which fails when a reserved number was never written.
 * escreve keeps posicao_ equal to the bytes written so far, and every recorded offset relies on
 * that.
 */
#include "reports/escritor_pdf.h"

#include "module/erro_banco.h"

#include <charconv>
#include <cmath>

namespace {
QByteArray naoGravou(const QFile& f) {
    return QStringLiteral("Não foi possível gravar o arquivo %1.").arg(f.fileName()).toUtf8();
}
}  // namespace

EscritorPdf::EscritorPdf(const QString& arquivo) : arquivo_(arquivo) {
    if (!arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErroVelta(QString::fromUtf8(naoGravou(arquivo_)));
    // The binary comment tells transfer programs that the file is not plain text.
    escreve(QByteArrayLiteral("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"));
}

// -1 marks a number as reserved but not yet written; numbers run 1, 2, 3 after the free object 0.
int EscritorPdf::reserva() {
    posicoes_.push_back(-1);
    return static_cast<int>(posicoes_.size()) - 1;
}

void EscritorPdf::objeto(int numero, const QByteArray& corpo) {
    posicoes_[numero] = posicao_;
    escreve(QByteArray::number(numero) + " 0 obj\n" + corpo + "\nendobj\n");
}

void EscritorPdf::fluxo(int numero, const QByteArray& dados, const QByteArray& dicionario) {
    // qCompress puts the length in front of a zlib stream, which is what FlateDecode reads. The
    // fastest level: a page is mostly text commands, which it packs nearly as well as the
    // thorough levels do, in a third of the time.
    const QByteArray comprimido = qCompress(dados, 1);
    // Skips the 4-byte length prefix that qCompress adds; /Length counts only the zlib bytes.
    const QByteArrayView zlib = QByteArrayView(comprimido).sliced(4);
    posicoes_[numero] = posicao_;
    escreve(QByteArray::number(numero) + " 0 obj\n<< /Length " + QByteArray::number(zlib.size()) +
            " /Filter /FlateDecode " + dicionario + " >>\nstream\n");
    escreve(zlib);
    escreve(QByteArrayLiteral("\nendstream\nendobj\n"));
}

void EscritorPdf::fecha(int catalogo, int informacoes) {
    const qint64 inicioTabela = posicao_;
    // The free object 0 comes first, so the entry count is posicoes_.size().
    QByteArray tabela = "xref\n0 " + QByteArray::number(posicoes_.size()) + "\n0000000000 65535 f \n";
    for (size_t i = 1; i < posicoes_.size(); ++i) {
        if (posicoes_[i] < 0)
            throw ErroVelta(QStringLiteral("Objeto %1 do PDF reservado e não gravado.").arg(i));
        // Offsets are zero-padded to 10 digits: 1234 becomes 0000001234.
        tabela += QByteArray::number(posicoes_[i]).rightJustified(10, '0') + " 00000 n \n";
    }
    tabela += "trailer\n<< /Size " + QByteArray::number(posicoes_.size()) + " /Root " +
              QByteArray::number(catalogo) + " 0 R /Info " + QByteArray::number(informacoes) + " 0 R >>\nstartxref\n" +
              QByteArray::number(inicioTabela) + "\n%%EOF\n";
    escreve(tabela);
    if (!arquivo_.flush())
        throw ErroVelta(QString::fromUtf8(naoGravou(arquivo_)));
    arquivo_.close();
    if (arquivo_.error() != QFileDevice::NoError)
        throw ErroVelta(QString::fromUtf8(naoGravou(arquivo_)));
}

QByteArray EscritorPdf::texto(const QString& t) {
    QByteArray hex = "<FEFF";
    // Each UTF-16 code unit becomes four uppercase hex digits, e.g. é gives 00E9.
    for (const QChar c : t)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + '>';
}

void EscritorPdf::escreve(QByteArrayView b) {
    if (arquivo_.write(b.data(), b.size()) != b.size())
        throw ErroVelta(QString::fromUtf8(naoGravou(arquivo_)));
    posicao_ += b.size();
}

void acrescentaNumero(QByteArray& destino, double valor) {
    // Rounds to hundredths, then prints the whole and fraction parts: 1.05 gives "1.05", 1.5 gives
    // "1.5", 2.0 gives "2", and -0.004 rounds to 0 and prints "0" without a sign.
    const long long centesimos = std::llround(valor * 100);
    char buf[32];
    char* p = buf;
    unsigned long long absoluto = centesimos < 0 ? -static_cast<unsigned long long>(centesimos) : centesimos;
    if (centesimos < 0)
        *p++ = '-';
    p = std::to_chars(p, buf + sizeof buf, absoluto / 100).ptr;
    if (const unsigned fracao = absoluto % 100) {
        *p++ = '.';
        *p++ = static_cast<char>('0' + fracao / 10);
        if (fracao % 10)
            *p++ = static_cast<char>('0' + fracao % 10);
    }
    destino.append(buf, p - buf);
}
