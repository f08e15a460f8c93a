/* The slow path of a lazy library's stub (lazy_library.cmake), x86-64 System V: the stub
   found its slot empty and jumped here with the library in %r10 and the slot's index in %r11,
   every argument register as its caller left it. Saves them, has rl_lazy_resolve open the
   library and find the function, restores them and jumps on, so the function runs as if
   called directly (its return goes straight back to the stub's caller). */
	.text
	.globl rl_lazy_enter
	.hidden rl_lazy_enter
	.type rl_lazy_enter, @function
rl_lazy_enter:
	.cfi_startproc
	pushq %rbp
	.cfi_def_cfa_offset 16
	.cfi_offset %rbp, -16
	movq %rsp, %rbp
	.cfi_def_cfa_register %rbp
	/* Integer arguments, %rax (the vector register count of a variadic call), the index. */
	pushq %rdi
	pushq %rsi
	pushq %rdx
	pushq %rcx
	pushq %r8
	pushq %r9
	pushq %rax
	pushq %r11
	/* Vector arguments; %rsp stays 16-byte aligned for the call (return address + 9 pushes). */
	subq $128, %rsp
	movdqu %xmm0, 0(%rsp)
	movdqu %xmm1, 16(%rsp)
	movdqu %xmm2, 32(%rsp)
	movdqu %xmm3, 48(%rsp)
	movdqu %xmm4, 64(%rsp)
	movdqu %xmm5, 80(%rsp)
	movdqu %xmm6, 96(%rsp)
	movdqu %xmm7, 112(%rsp)
	movq %r10, %rdi
	movq %r11, %rsi
	call rl_lazy_resolve
	movq %rax, %r11
	movdqu 0(%rsp), %xmm0
	movdqu 16(%rsp), %xmm1
	movdqu 32(%rsp), %xmm2
	movdqu 48(%rsp), %xmm3
	movdqu 64(%rsp), %xmm4
	movdqu 80(%rsp), %xmm5
	movdqu 96(%rsp), %xmm6
	movdqu 112(%rsp), %xmm7
	addq $128, %rsp
	popq %r10
	popq %rax
	popq %r9
	popq %r8
	popq %rcx
	popq %rdx
	popq %rsi
	popq %rdi
	popq %rbp
	.cfi_def_cfa %rsp, 8
	jmp *%r11
	.cfi_endproc
	.size rl_lazy_enter, .-rl_lazy_enter
	.section .note.GNU-stack,"",@progbits
