package main

import (
	"fmt"
	"os"
)

func main() {
	ch := make(chan int, 10)
	defer close(ch)
	for i := range []int{1, 2} {
		go func() { ch <- i }()
	}
	nums := []any{42, 0x_FF, 0o17, 0b1010, 1_000, 3.14, .5, 1e-3, 0x1p-2, 2i, 1.5e3i}
	var err error = nil
	if len(nums) > 0 && err == nil && true {
		fmt.Println("helo", nums, iota, os.Args)
	}
	x &^= y
	name := café
	select {}
}
