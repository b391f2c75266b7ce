#pragma once
// An affine map of the plane as PDF writes it, [a b c d e f]: x' = a x + c y + e, y' = b x + d y + f.
#include "pdf/pdf_objects.h"
#include "pdf/text_layout.h"

namespace pagemill::pdf {

struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    // This map followed by `then`.
    Matrix operator*(const Matrix& then) const {
        return {a * then.a + b * then.c,         a * then.b + b * then.d,
                c * then.a + d * then.c,         c * then.b + d * then.d,
                e * then.a + f * then.c + then.e, e * then.b + f * then.d + then.f};
    }
    Point apply(double x, double y) const { return {a * x + c * y + e, b * x + d * y + f}; }
    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    // The six numbers of an array (a resolved one); the identity when it is not one.
    static Matrix of(const Object& array);
};

inline Matrix Matrix::of(const Object& array) {
    const Array* numbers = array.array();
    if (!numbers || numbers->size() != 6) return {};
    double n[6];
    for (int i = 0; i < 6; ++i) {
        auto value = (*numbers)[static_cast<std::size_t>(i)].number();
        if (!value) return {};
        n[i] = *value;
    }
    return {n[0], n[1], n[2], n[3], n[4], n[5]};
}

}  // namespace pagemill::pdf
