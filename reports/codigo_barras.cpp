#include "reports/codigo_barras.h"

#include <zint.h>

#include <memory>

bool cabeEmCode39(const QString& dados) {
    if (dados.isEmpty())
        return false;
    static const QString outros = QStringLiteral(" -.$/+%");
    for (const QChar c : dados) {
        const bool ok = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                        (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || outros.contains(c);
        if (!ok)
            return false;
    }
    return true;
}

std::optional<BarrasCode39> barrasCode39(const QString& dados, double estreita, double razao) {
    // zint would fold lower case into capitals, and a reader would then return other text.
    if (!cabeEmCode39(dados))
        return std::nullopt;
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> simbolo(ZBarcode_Create(), ZBarcode_Delete);
    if (!simbolo)
        return std::nullopt;
    simbolo->symbology = BARCODE_CODE39;
    simbolo->option_2 = 0;  // no check character
    simbolo->show_hrt = 0;
    const QByteArray bytes = dados.toLatin1();
    if (ZBarcode_Encode(simbolo.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                        static_cast<int>(bytes.size())) >= ZINT_ERROR ||
        simbolo->rows < 1)
        return std::nullopt;
    // zint lays the symbol out in modules, a wide element two modules wide: each run of equal
    // modules is one element, re-measured here with the sheets' own ratio.
    const auto modulo = [&](int x) { return (simbolo->encoded_data[0][x >> 3] >> (x & 7)) & 1; };
    BarrasCode39 b;
    b.dados = dados;
    double x = 0;
    for (int i = 0; i < simbolo->width;) {
        int j = i;
        while (j < simbolo->width && modulo(j) == modulo(i))
            ++j;
        const double largura = (j - i) > 1 ? estreita * razao : estreita;
        if (modulo(i))
            b.barras.append({x, largura});
        x += largura;
        i = j;
    }
    b.largura = x;
    return b;
}
