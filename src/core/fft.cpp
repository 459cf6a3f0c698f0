#include "core/fft.h"

#include "platform/loaded_library.h"

#include <fftw3.h>
#include <juce_core/juce_core.h>

#include <map>
#include <mutex>
#include <new>

namespace zent {
namespace {

enum class Kind { REAL_FORWARD, REAL_INVERSE, COMPLEX_FORWARD };

constexpr int MAX_ORDER = 30;

/// FFTW's planner is not safe on more than one thread at a time, while executing a plan is. Plans are made once for
/// each kind and size, from a glance at the size alone, which takes milliseconds where measuring would take seconds.
/// They are kept for the life of the process and applied to each object's own buffers, which FFTW allocates with the
/// alignment that the plans were made for. The planner belongs to the whole process: another plug-in in the same host
/// may link the same FFTW and plan on a thread of its own, which no lock of ours keeps out, so FFTW is asked to lock
/// its planner itself before the first plan.
class Plans {
public:
    static Plans& shared() {
        // Destroyed with the static objects, when the process ends or the plug-in is unloaded, by which time every job
        // that transforms has been joined. Kept beyond that, the plans of a plug-in that a host unloads would be lost
        // to it with the plug-in's memory, on every load.
        static Plans plans;
        return plans;
    }

    Plans() {
        fftwf_make_planner_thread_safe();
        // The lock that FFTW now takes is in the library of this function. An FFTW that another plug-in loaded too
        // outlives this plug-in, and would call into that library when it plans after this plug-in is unloaded.
        keep_library_loaded(reinterpret_cast<const void*>(&fftwf_make_planner_thread_safe));
    }
    Plans(const Plans&) = delete;
    Plans& operator=(const Plans&) = delete;

    ~Plans() {
        const std::lock_guard lock(mutex);
        for (const auto& [key, plan] : plans)
            fftwf_destroy_plan(plan);
    }

    fftwf_plan get(Kind kind, int size) {
        const std::lock_guard lock(mutex);
        auto& plan = plans[{kind, size}];
        if (plan == nullptr)
            plan = make(kind, size);
        return plan;
    }

private:
    /// On arrays of its own, which the planner may overwrite while another object's buffers are in use.
    static fftwf_plan make(Kind kind, int size) {
        const auto flags = FFTW_ESTIMATE;
        const auto bytes = static_cast<size_t>(size) * sizeof(fftwf_complex);
        void* in = fftwf_malloc(bytes);
        void* out = fftwf_malloc(bytes);
        fftwf_plan plan = nullptr;
        switch (kind) {
        case Kind::REAL_FORWARD:
            plan = fftwf_plan_dft_r2c_1d(size, static_cast<float*>(in), static_cast<fftwf_complex*>(out), flags);
            break;
        case Kind::REAL_INVERSE:
            plan = fftwf_plan_dft_c2r_1d(size, static_cast<fftwf_complex*>(in), static_cast<float*>(out), flags);
            break;
        case Kind::COMPLEX_FORWARD:
            plan = fftwf_plan_dft_1d(size, static_cast<fftwf_complex*>(in), static_cast<fftwf_complex*>(out),
                                     FFTW_FORWARD, flags);
            break;
        }
        fftwf_free(in);
        fftwf_free(out);
        if (plan == nullptr)
            throw std::bad_alloc();
        return plan;
    }

    std::mutex mutex;
    std::map<std::pair<Kind, int>, fftwf_plan> plans;
};

int size_of_order(int order) {
    jassert(order >= 1 && order <= MAX_ORDER);
    return 1 << juce::jlimit(1, MAX_ORDER, order);
}

template <typename T>
T* allocate(size_t count) {
    auto* memory = static_cast<T*>(fftwf_malloc(count * sizeof(T)));
    if (memory == nullptr)
        throw std::bad_alloc();
    std::fill_n(memory, count, T());
    return memory;
}

struct Free {
    void operator()(void* memory) const { fftwf_free(memory); }
};

template <typename T>
using Buffer = std::unique_ptr<T[], Free>;

fftwf_complex* as_fftw(std::complex<float>* values) {
    return reinterpret_cast<fftwf_complex*>(values);
}

/// The double-precision library plans apart from the single-precision one, on a lock of its own. Its only plans are
/// in-place forward ones, made like those of `Plans`.
fftw_plan precise_forward_plan(int size) {
    // Destroyed with the static objects, as `Plans` is.
    static struct PrecisePlans {
        // FFTW in double precision is a library of its own, with a planner of its own to lock as `Plans` locks the
        // other.
        PrecisePlans() {
            fftw_make_planner_thread_safe();
            keep_library_loaded(reinterpret_cast<const void*>(&fftw_make_planner_thread_safe));
        }
        ~PrecisePlans() {
            const std::lock_guard lock(mutex);
            for (const auto& entry : plans)
                fftw_destroy_plan(entry.second);
        }
        std::mutex mutex;
        std::map<int, fftw_plan> plans;
    } shared;
    const std::lock_guard lock(shared.mutex);
    auto& plan = shared.plans[size];
    if (plan == nullptr) {
        auto* buffer = static_cast<double*>(fftw_malloc(static_cast<size_t>(size / 2 + 1) * sizeof(fftw_complex)));
        if (buffer == nullptr)
            throw std::bad_alloc();
        plan = fftw_plan_dft_r2c_1d(size, buffer, reinterpret_cast<fftw_complex*>(buffer), FFTW_ESTIMATE);
        fftw_free(buffer);
        if (plan == nullptr)
            throw std::bad_alloc();
    }
    return plan;
}

} // namespace

struct RealFft::Buffers {
    explicit Buffers(int size)
        : samples(allocate<float>(static_cast<size_t>(size))),
          bins(allocate<std::complex<float>>(static_cast<size_t>(size / 2 + 1))),
          forward(Plans::shared().get(Kind::REAL_FORWARD, size)),
          inverse(Plans::shared().get(Kind::REAL_INVERSE, size)) {}

    Buffer<float> samples;
    Buffer<std::complex<float>> bins;
    fftwf_plan forward, inverse;
};

RealFft::RealFft(int order) : length(size_of_order(order)), buffers(std::make_unique<Buffers>(length)) {}

RealFft::~RealFft() = default;

std::span<float> RealFft::samples() const {
    return {buffers->samples.get(), static_cast<size_t>(length)};
}

std::span<std::complex<float>> RealFft::bins() const {
    return {buffers->bins.get(), static_cast<size_t>(length / 2 + 1)};
}

void RealFft::forward() {
    fftwf_execute_dft_r2c(buffers->forward, buffers->samples.get(), as_fftw(buffers->bins.get()));
}

void RealFft::inverse() {
    fftwf_execute_dft_c2r(buffers->inverse, as_fftw(buffers->bins.get()), buffers->samples.get());
    juce::FloatVectorOperations::multiply(buffers->samples.get(), 1.0f / static_cast<float>(length), length);
}

struct PreciseRealFft::Buffers {
    explicit Buffers(int size)
        : values(static_cast<std::complex<double>*>(
              fftw_malloc(static_cast<size_t>(size / 2 + 1) * sizeof(std::complex<double>)))),
          forward(precise_forward_plan(size)) {
        if (values == nullptr)
            throw std::bad_alloc();
        std::fill_n(values.get(), size / 2 + 1, std::complex<double>());
    }

    struct FreePrecise {
        void operator()(void* memory) const { fftw_free(memory); }
    };
    std::unique_ptr<std::complex<double>[], FreePrecise> values;
    fftw_plan forward;
};

PreciseRealFft::PreciseRealFft(int order) : length(size_of_order(order)), buffers(std::make_unique<Buffers>(length)) {}

PreciseRealFft::~PreciseRealFft() = default;

std::span<double> PreciseRealFft::samples() const {
    return {reinterpret_cast<double*>(buffers->values.get()), static_cast<size_t>(length)};
}

std::span<std::complex<double>> PreciseRealFft::bins() const {
    return {buffers->values.get(), static_cast<size_t>(length / 2 + 1)};
}

void PreciseRealFft::forward() {
    auto* values = buffers->values.get();
    fftw_execute_dft_r2c(buffers->forward, reinterpret_cast<double*>(values), reinterpret_cast<fftw_complex*>(values));
}

struct ComplexFft::Buffers {
    explicit Buffers(int size)
        : input(allocate<std::complex<float>>(static_cast<size_t>(size))),
          output(allocate<std::complex<float>>(static_cast<size_t>(size))),
          forward(Plans::shared().get(Kind::COMPLEX_FORWARD, size)) {}

    Buffer<std::complex<float>> input, output;
    fftwf_plan forward;
};

ComplexFft::ComplexFft(int order) : length(size_of_order(order)), buffers(std::make_unique<Buffers>(length)) {}

ComplexFft::~ComplexFft() = default;

std::span<std::complex<float>> ComplexFft::input() const {
    return {buffers->input.get(), static_cast<size_t>(length)};
}

std::span<std::complex<float>> ComplexFft::output() const {
    return {buffers->output.get(), static_cast<size_t>(length)};
}

void ComplexFft::forward() {
    fftwf_execute_dft(buffers->forward, as_fftw(buffers->input.get()), as_fftw(buffers->output.get()));
}

} // namespace zent
