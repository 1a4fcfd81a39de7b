#pragma once

// Marks the hot loops of the JPEG writer: on x86-64 each is compiled twice,
// for the baseline processor and for x86-64-v3 (AVX2 with the bit
// instructions that came with it), and the loader picks the one the processor
// runs. Both give the same bytes: the library is built without contraction of
// a multiply and an add (-ffp-contract=off), so the fused multiply-add of
// x86-64-v3 is never used, whatever the processor.

#if defined(__x86_64__) && defined(__GNUC__) && defined(__ELF__)
#define QIRJPEG_VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#else
#define QIRJPEG_VECTOR_CLONES
#endif
