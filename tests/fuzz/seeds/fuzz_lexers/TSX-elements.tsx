import React from "react";
// A coment before the component
export function Greeting({ name }: { name: string }) {
  return (
    <div className="greeting" data-id='box' hidden>
      Helo there, {name}! Wellcome to the wrold &amp; beyond&nbsp;now.
      <img src="logo.png" alt="A logo with a tpyo" />
      {/* a coment in the markup helo */}
      <ul>
        {items.map((item) => (
          <li key={item.id} onClick={() => { select(item); }}>
            {item.label} is a lable
          </li>
        ))}
      </ul>
      <>fragmnet text</>
    </div>
  );
}
const small = <b>bold helo</b>;
const less = a < b ? a : b;
