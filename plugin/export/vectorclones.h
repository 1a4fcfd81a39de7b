#pragma once

// Marks the hot loops of the JPEG writer: on x86-64 each is compiled twice,
// for the baseline processor and for AVX2, and the loader picks the one the
// processor runs. Both give the same bytes: AVX2 brings no fused
// multiply-add, and the library is built without contraction of a multiply
// and an add (-ffp-contract=off), whatever the processor.

#if defined(__x86_64__) && defined(__GNUC__) && defined(__ELF__)
#define QIRJPEG_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QIRJPEG_VECTOR_CLONES
#endif
