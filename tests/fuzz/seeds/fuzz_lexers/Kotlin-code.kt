package org.example.helo

import kotlin.math.max

@file:JvmName("HeloKt")
@Suppress("UNUSED") annotation class Marker

data class Point(val x: Int, var y: Int = 0) : Comparable<Point> {
    override fun compareTo(other: Point): Int = x - other.x
    companion object { const val ORIGIN = 0 }
}

sealed interface Shape
suspend inline fun <reified T> load(): T? = null

fun main(args: Array<String>) {
    val n = 42 + 0x1F + 0xFF_FFL + 0b1010 + 1_000_000 + 3.14 + 2.5e-3 + 1f + 7L + 10u + 5UL + .5
    val r = 1..10 + (10 downTo 2)
    loop@ for (i in r) { if (i is Int && i !in 3..4) break@loop else continue }
    val s = args.firstOrNull()?.length ?: -1
    val `when` = when (s) { 0 -> "zero" else -> "many" }
    this.run { it!!.toString() }
    val café = 1
    # \
}
