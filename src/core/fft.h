#pragma once

#include <complex>
#include <memory>
#include <span>

namespace zent {

/// Fast Fourier transforms of power-of-two sizes, each with buffers of its own that the caller fills and reads.
///
/// Making one allocates and may plan the transform, so it is done off the audio thread; it may be done on any number of
/// threads at once. Transforming neither allocates nor waits, and any number of objects may transform at once, each
/// on one thread at a time.
class RealFft {
public:
    /// Of 2^`order` samples, `order` from 1 to 30.
    explicit RealFft(int order);
    ~RealFft();

    RealFft(const RealFft&) = delete;
    RealFft& operator=(const RealFft&) = delete;

    int size() const { return length; }

    /// `size()` values.
    std::span<float> samples() const;
    /// The spectrum from 0 Hz to half the rate: `size() / 2 + 1` values.
    std::span<std::complex<float>> bins() const;

    /// From `samples()` into `bins()`, unscaled. The samples stay as they were.
    void forward();
    /// From `bins()` into `samples()`, scaled by 1 / `size()`, so that it undoes `forward`. The imaginary parts of the
    /// first and the last bin are ignored, and the bins are left undefined.
    void inverse();

private:
    struct Buffers;
    int length;
    std::unique_ptr<Buffers> buffers;
};

/// A forward real transform in double precision, for where what is done with a spectrum hinges on which of two bins is
/// the stronger: a transform in single precision leaves that to rounding where their strengths lie close, and so two
/// such transforms may decide it differently, where this one decides it as exact arithmetic would, but for ties closer
/// than double precision tells apart. Its samples and bins share one buffer, under the same rules as `RealFft`.
class PreciseRealFft {
public:
    explicit PreciseRealFft(int order);
    ~PreciseRealFft();

    PreciseRealFft(const PreciseRealFft&) = delete;
    PreciseRealFft& operator=(const PreciseRealFft&) = delete;

    int size() const { return length; }

    /// `size()` values.
    std::span<double> samples() const;
    /// `size() / 2 + 1` values, in the memory of the samples.
    std::span<std::complex<double>> bins() const;

    /// From `samples()` into `bins()`, unscaled, in place.
    void forward();

private:
    struct Buffers;
    int length;
    std::unique_ptr<Buffers> buffers;
};

/// A forward transform of 2^`order` complex values, unscaled, under the same rules as `RealFft`.
class ComplexFft {
public:
    explicit ComplexFft(int order);
    ~ComplexFft();

    ComplexFft(const ComplexFft&) = delete;
    ComplexFft& operator=(const ComplexFft&) = delete;

    int size() const { return length; }

    /// `size()` values each.
    std::span<std::complex<float>> input() const;
    std::span<std::complex<float>> output() const;

    /// From `input()` into `output()`. The input stays as it was.
    void forward();

private:
    struct Buffers;
    int length;
    std::unique_ptr<Buffers> buffers;
};

} // namespace zent
