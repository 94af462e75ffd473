import { Component } from "./component";
type Pair<T> = [T, T];
interface Shape { readonly name: string; area(): number; }
enum Colour { Red = 0x1F, Green = 0b1010, Blue = 0o17 }
declare namespace Geometry { export abstract class Base implements Shape {} }
@Component({ selector: "app-root" })
class App<T extends object> {
  #secret = 1_000_000n;
  private ratio = .5e-3 + 1.25;
  constructor(public readonly data: T) {}
  check(value: unknown): value is string { return typeof value === "string"; }
  keys(): keyof T { return this.data as any satisfies never; }
}
const re = /ab+c[/\]]\//gi.test(s), half = total / 2 / count;
const g = (n) / 2, h = arr[0] / 3, i = x.type / 4;
if (ok) /helo/.exec(line);
return /wrold/;
let big = 123n, hex = 0xFF_FFn, inf = infer, mod = a % b;
